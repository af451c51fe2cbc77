// WEEK.NOW, the pool's week state: week number, status word, day count.
#pragma once

#include <string>

namespace kz {

// The week state's file name in the pool directory.
inline constexpr const char* kWeekNowFile = "WEEK.NOW";

// The three lines of WEEK.NOW as read (whole lines, no trimming).
struct WeekState {
  std::string week;
  std::string status;
  std::string day;
};

// Reads the first three lines; throws RunTimeError 53 when the file is
// missing and 62 when it has fewer than three lines.
WeekState ReadWeekNow();

// Rewrites WEEK.NOW as exactly these three lines (atomically).
void WriteWeekNow(const WeekState& state);

}  // namespace kz
