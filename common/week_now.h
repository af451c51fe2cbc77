// WEEK.NOW, the pool's week state: week number, status word, day count.
#pragma once

#include <string>
#include <utility>

namespace kz {

// The week state's file name in the pool directory.
inline constexpr const char* kWeekNowFile = "WEEK.NOW";

// The week's status, WEEK.NOW's second line: kComment while the week is
// open ("COMMENT"), kUserUpdated after a weekly update ("USER UPDATED"),
// kNeedUpdate once its results are due ("NEED UPDATE"), kOther for any
// other line.
enum class WeekStatus { kComment, kUserUpdated, kNeedUpdate, kOther };

// The three lines of WEEK.NOW as read (week and day as whole lines, no
// trimming; the status line converted).
struct WeekState {
  WeekState() = default;
  WeekState(std::string weekLine, WeekStatus statusWord, std::string dayLine,
            std::string otherLine = {})
      : week(std::move(weekLine)),
        status(statusWord),
        day(std::move(dayLine)),
        otherStatus(std::move(otherLine)) {}

  std::string week;
  WeekStatus status = WeekStatus::kComment;
  std::string day;
  // The status line as read when it is none of the known words (kOther),
  // written back as it was.
  std::string otherStatus;
};

// The status line WEEK.NOW holds for `state`.
std::string StatusLine(const WeekState& state);

// WEEK.NOW's bytes for `state`: its three lines.
std::string WeekNowText(const WeekState& state);

// Reads the first three lines; throws RunTimeError 53 when the file is
// missing and 62 when it has fewer than three lines.
WeekState ReadWeekNow();

// Rewrites WEEK.NOW as exactly these three lines (atomically).
void WriteWeekNow(const WeekState& state);

}  // namespace kz
