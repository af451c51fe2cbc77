#include "admin/pool_command.h"

#include <optional>

#include "admin/correct.h"
#include "admin/enter.h"
#include "admin/new_season.h"
#include "admin/players.h"
#include "admin/show.h"
#include "common/errors.h"
#include "common/files.h"
#include "common/text.h"
#include "common/week_files.h"
#include "common/week_now.h"

namespace kz {

namespace {

// Runs the command named in args[0] with the rest; 2 when there is no
// such command or its arguments do not fit.
int Dispatch(PoolCommand& c, const std::vector<std::string>& a) {
  const std::string& name = a[0];
  const size_t n = a.size() - 1;
  if (c.dryRun && name != "correct") throw Refusal("--dry-run goes with correct only");
  if (c.force && name != "new-season") throw Refusal("--force goes with new-season only");
  if (name == "show" && n <= 1)
    return ShowWeek(c, n == 1 ? std::optional<int>(WeekArgument(a[1])) : std::nullopt);
  if (name == "enter" && n == 1) return EnterResults(c, a[1]);
  if (name == "correct" && n == 2) return CorrectWeek(c, WeekArgument(a[1]), a[2]);
  if (name == "rename" && n == 2) return RenamePlayer(c, a[1], a[2]);
  if (name == "remove" && n == 1) return RemovePlayer(c, a[1]);
  if (name == "new-season" && n <= 1)
    return NewSeason(c, n == 1 ? std::optional<std::string>(a[1]) : std::nullopt);
  return 2;
}

}  // namespace

SeasonWeeks ReadSeasonWeeks(const PoolCommand& c) {
  if (!FileExists(kWeekNowFile))
    throw Refusal("WEEK.NOW is missing: the pool has not started (the door starts it)");
  SeasonWeeks s;
  s.current = WeekValue(ReadWeekNow().week);
  if (s.current == 0) throw Refusal("the pool has not started: WEEK.NOW names week 0");
  s.first = WeekValue(c.config.startWeek);
  return s;
}

void RequireScored(const SeasonWeeks& s, int week) {
  if (s.lastScored() < s.first) throw Refusal("no week of this season is scored yet");
  if (week < s.first || week > s.lastScored())
    throw Refusal("week " + std::to_string(week) + " is not scored: the scored weeks are " +
                  std::to_string(s.first) + " to " + std::to_string(s.lastScored()));
}

int WeekArgument(const std::string& text) {
  if (text.empty() || text.size() > 4 || text.find_first_not_of("0123456789") != std::string::npos)
    throw Refusal("\"" + text + "\" is no week number");
  return std::stoi(text);
}

int RunPoolCommand(const std::vector<std::string>& args, const DateTime& now, unsigned seed,
                   std::ostream& out, std::ostream& err, double lockWaitSeconds) {
  std::vector<std::string> a = args;
  bool dryRun = false, force = false;
  while (!a.empty() && (a[0] == "--dry-run" || a[0] == "--force")) {
    (a[0] == "--force" ? force : dryRun) = true;
    a.erase(a.begin());
  }
  if (a.size() < 2) {
    err << kPoolUsage;
    return 2;
  }
  try {
    PoolCommand c{ReadDoorConfig(a[0]), Trim(ReadConfigLines(a[0], 13)[2]), dryRun, now, seed, out,
                  lockWaitSeconds};
    c.force = force;
    int status = Dispatch(c, {a.begin() + 1, a.end()});
    if (status == 2) err << kPoolUsage;
    return status;
  } catch (const Refusal& e) {
    err << "kz-pool: " << e.what() << "\n";
  } catch (const std::exception& e) {
    // A failed write was undone by the pool's journal.
    err << "kz-pool: " << e.what() << "\n";
  }
  return 1;
}

}  // namespace kz
