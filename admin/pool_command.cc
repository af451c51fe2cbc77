/*
 * Turns a command line into one run of one pool command and its exit status. RunPoolCommand
 * separates the options from the words, FindCommand picks the entry of kCommands and checks the
 * argument count, and the entry's function converts the arguments and passes them on. A command
 * line that fits no command gives 2 before the configuration is read; refusals and failures after
 * that arrive as exceptions and give 1.
 */
#include "admin/pool_command.h"

#include <optional>

#include "admin/correct.h"
#include "admin/enter.h"
#include "admin/new_season.h"
#include "admin/players.h"
#include "admin/show.h"
#include "common/errors.h"
#include "common/files.h"
#include "common/options.h"
#include "common/text.h"
#include "common/week_files.h"
#include "common/week_now.h"

namespace kz {

namespace {

// One command: its name, how many arguments it takes, and its run with
// them (a[0] is the name).
struct Command {
  std::string_view name;
  // Both bounds are inclusive and leave out the command's name. The functions in the table index
  // a[1] and a[2] without a check of their own, so these counts must match what they use.
  size_t fewest, most;
  int (*run)(PoolCommand& c, const std::vector<std::string>& a);
};

const Command kCommands[] = {
    {"show", 0, 1,
     [](PoolCommand& c, const std::vector<std::string>& a) {
       // Size 2 means the name and a week; without a week the choice is left to ShowWeek.
       return ShowWeek(c, a.size() == 2 ? std::optional<int>(WeekArgument(a[1])) : std::nullopt);
     }},
    {"enter", 1, 1,
     [](PoolCommand& c, const std::vector<std::string>& a) { return EnterResults(c, a[1]); }},
    {"correct", 2, 2,
     [](PoolCommand& c, const std::vector<std::string>& a) {
       return CorrectWeek(c, WeekArgument(a[1]), a[2]);
     }},
    {"rename", 2, 2,
     [](PoolCommand& c, const std::vector<std::string>& a) { return RenamePlayer(c, a[1], a[2]); }},
    {"remove", 1, 1,
     [](PoolCommand& c, const std::vector<std::string>& a) { return RemovePlayer(c, a[1]); }},
    {"new-season", 0, 1,
     [](PoolCommand& c, const std::vector<std::string>& a) {
       return NewSeason(c, a.size() == 2 ? std::optional<std::string>(a[1]) : std::nullopt);
     }},
};

constexpr KnownOption kPoolOptions[] = {{"--dry-run", ""}, {"--force", ""}};

// The command of `a` (CONFIG COMMAND ARGS...), or why the command line fits
// none: checked before any file is opened.
const Command* FindCommand(const std::vector<std::string>& a, std::string& error) {
  if (a.size() < 2) {
    error = a.empty() ? "no configuration file and command" : "no command after " + a[0];
    return nullptr;
  }
  for (const Command& k : kCommands) {
    if (k.name != a[1]) continue;
    // The configuration file and the command are not counted: "pool.cfg correct 3" has n = 1,
    // which gives "correct takes 2 arguments, not 1".
    const size_t n = a.size() - 2;
    if (n >= k.fewest && n <= k.most) return &k;
    // The "or" wording suits bounds that differ by one, such as 0 and 1.
    error = a[1] + " takes " +
            (k.fewest == k.most ? std::to_string(k.most)
                                : std::to_string(k.fewest) + " or " + std::to_string(k.most)) +
            (k.most == 1 ? " argument" : " arguments") + ", not " + std::to_string(n);
    return nullptr;
  }
  error = "unknown command " + a[1];
  return nullptr;
}

}  // namespace

SeasonWeeks ReadSeasonWeeks(const PoolCommand& c) {
  if (!FileExists(kWeekNowFile))
    throw Refusal("WEEK.NOW is missing: the pool has not started (the door starts it)");
  SeasonWeeks s;
  s.current = WeekValue(ReadWeekNow().week);
  if (s.current == 0) throw Refusal("the pool has not started: WEEK.NOW names week 0");
  // The first week comes from the configuration, the current one from WEEK.NOW.
  s.first = WeekOf(c.config.startWeek);
  return s;
}

void RequireScored(const SeasonWeeks& s, int week) {
  // Tested first, since with first 1 and last scored 0 the message below would offer the weeks "1
  // to 0".
  if (s.lastScored() < s.first) throw Refusal("no week of this season is scored yet");
  if (week < s.first || week > s.lastScored())
    throw Refusal("week " + std::to_string(week) + " is not scored: the scored weeks are " +
                  std::to_string(s.first) + " to " + std::to_string(s.lastScored()));
}

int WeekArgument(const std::string& text) {
  // Four digits at most keep the value within 9999, so stoi can neither overflow nor throw. Signs
  // and spaces are refused, "007" gives 7, and "0" passes: whether the week exists is for the
  // command to check.
  if (text.empty() || text.size() > 4 || text.find_first_not_of("0123456789") != std::string::npos)
    throw Refusal("\"" + text + "\" is no week number");
  return std::stoi(text);
}

int RunPoolCommand(const std::vector<std::string>& args, const DateTime& now, unsigned seed,
                   std::ostream& out, std::ostream& err, double lockWaitSeconds) {
  OptionWords words = ParseOptions(args, kPoolOptions);
  const std::vector<std::string>& a = words.rest;
  const Command* command = nullptr;
  // An error in the options is kept and reported first. Either way, a null command comes with its
  // reason in words.error.
  if (words.error.empty()) command = FindCommand(a, words.error);
  if (!command) {
    err << "kz-pool: " << words.error << "\n" << kPoolUsage;
    return 2;
  }
  bool dryRun = false, force = false;
  // With two known options, whatever is not --force is --dry-run; a third option would need its
  // own case here.
  for (const GivenOption& o : words.given) (o.name == "--force" ? force : dryRun) = true;
  try {
    // Thrown inside the try, so a misplaced option prints one line and gives 1, without the usage
    // text.
    if (dryRun && command->name != "correct") throw Refusal("--dry-run goes with correct only");
    if (force && command->name != "new-season") throw Refusal("--force goes with new-season only");
    PoolCommand c{ReadDoorConfig(a[0]), Trim(ReadConfigLines(a[0], 13)[2]), dryRun, now, seed, out,
                  lockWaitSeconds};
    c.force = force;
    // Drops the configuration file, so that a[0] is the command's name: "pool.cfg show 3" is
    // passed on as "show", "3".
    return command->run(c, {a.begin() + 1, a.end()});
  } catch (const Refusal& e) {
    err << "kz-pool: " << e.what() << "\n";
  } catch (const std::exception& e) {
    // A failed write was undone by the pool's journal.
    err << "kz-pool: " << e.what() << "\n";
  }
  return 1;
}

}  // namespace kz
