/*
 * Turns a schedule text into season file records in one pass, a bare number for each week and the
 * trimmed line for each game. Errors are collected rather than ending the pass, so one run can
 * report several faulty lines. The bytes keep growing after an error, so a caller must see that
 * `errors` is empty before using them.
 */
#include "sched/compile.h"

#include <map>
#include <set>

#include "common/files.h"
#include "common/schedule_file.h"
#include "common/text.h"

namespace kz {

namespace {

constexpr size_t kLongestName = 20;  // the game line's column width
constexpr int kLastWeek = 999;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// True when the line is meant as a week line: WEEK, then a blank, a digit or
// nothing ("Weekend Club at Home" is a game).
bool LooksLikeWeekLine(const std::string& line) {
  std::string upper = Upper(line);
  if (upper.rfind("WEEK", 0) != 0) return false;
  return upper.size() == 4 || upper[4] == ' ' || IsDigit(upper[4]);
}

// The week of a week line, or 0 when it holds no whole number 1 to 999.
int WeekNumber(const std::string& line) {
  // The line must already have passed LooksLikeWeekLine, which guarantees the four characters
  // skipped here.
  std::string digits = Trim(line.substr(4));
  // The length limit keeps std::stoi from overflowing and goes with kLastWeek: raising that above
  // 999 needs more digits here. "WEEK 07" gives 7, while "WEEK 0007" is refused.
  if (digits.empty() || digits.size() > 3) return 0;
  for (char c : digits)
    if (!IsDigit(c)) return 0;
  int week = std::stoi(digits);
  return week <= kLastWeek ? week : 0;
}

std::string Quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }

}  // namespace

CompiledSchedule CompileSchedule(std::string_view text) {
  CompiledSchedule out;
  std::map<int, int> weekLine;        // week -> the line that gave it
  std::set<std::string> warnedTeams;  // each long team is warned of once, at its first game
  // `weekStart` is 0 only until the first week line, good or bad; `week` is also 0 after a line
  // without a valid number.
  int week = 0, weekGames = 0, weekStart = 0;
  auto endWeek = [&] {
    if (week && weekGames == 0)
      out.warnings.push_back({weekStart, "week " + std::to_string(week) + " has no games"});
  };

  int number = 0;
  for (const std::string& raw : SplitLines(text)) {
    ++number;
    std::string line = Trim(raw);
    // "\x1a" is the DOS end-of-file character, skipped when it stands alone on a line.
    if (line.empty() || line[0] == '#' || line == "\x1a") continue;

    if (LooksLikeWeekLine(line)) {
      // Must run before the three variables are reset, as it judges the week just finished.
      endWeek();
      week = WeekNumber(line);
      weekGames = 0;
      weekStart = number;
      if (week == 0) {
        out.errors.push_back({number, "a week line needs a whole week number from 1 to " +
                                          std::to_string(kLastWeek) + ", as in WEEK 1"});
        continue;
      }
      if (auto it = weekLine.find(week); it != weekLine.end()) {
        out.errors.push_back({number, "week " + std::to_string(week) +
                                          " was given before, on line " +
                                          std::to_string(it->second)});
        continue;
      }
      weekLine[week] = number;
      ++out.weeks;
      out.bytes += ScheduleRecordBytes(std::to_string(week));
      continue;
    }

    // Tests `weekStart`, not `week`, so games under a faulty week line are still checked and not
    // reported as coming before the first one.
    if (weekStart == 0) {
      out.errors.push_back({number, "a game before the first WEEK line"});
      continue;
    }
    // The digit test also catches a line starting with 0, whose value could be 0.
    if (IsDigit(line[0]) || RecordValue(line) != 0) {
      out.errors.push_back({number,
                            "a game must not begin with a number: the door would "
                            "read it as the start of another week"});
      continue;
    }
    size_t at = line.find(kGameSeparator);
    if (at == std::string::npos) {
      out.errors.push_back({number,
                            "no \" at \" between the two teams (write Visitor at "
                            "Home, with a lower-case at between blanks)"});
      continue;
    }
    if (std::string fault = RecordTextFault(line); !fault.empty()) {
      out.errors.push_back({number, "the door cannot read this game back: " + fault});
      continue;
    }
    // Equality reports an overfull week once, at its first surplus game.
    if (++weekGames == kMaxGames + 1)
      out.errors.push_back({number, "week " + std::to_string(week) + " has more than " +
                                        std::to_string(kMaxGames) + " games (the door holds " +
                                        std::to_string(kMaxGames) + ")"});
    for (std::string_view team : {std::string_view(line).substr(0, at),
                                  std::string_view(line).substr(at + kGameSeparator.size())})
      if (team.size() > kLongestName && warnedTeams.insert(std::string(team)).second)
        out.warnings.push_back(
            {number, "team name " + Quoted(team) + " is " + std::to_string(team.size()) +
                         " characters long; over " + std::to_string(kLongestName) +
                         " it pushes the pick screen's columns out of line"});
    ++out.games;
    out.bytes += ScheduleRecordBytes(line);
  }
  // No week line follows the last week, so it is closed here.
  endWeek();
  // Left out when other errors exist, since a faulty week line already explains the lack of weeks.
  if (weekLine.empty() && out.errors.empty())
    out.errors.push_back({0, "the schedule holds no WEEK line, so no week at all"});
  return out;
}

}  // namespace kz
