// KZ-MAINT, the daily run that keeps the day count of WEEK.NOW in step with
// the calendar and marks the pool "NEED UPDATE" when its week has run out.
#pragma once

#include <string>
#include <string_view>

#include "common/console.h"

namespace kz {

// How long the screen stays up for the operator to read, after the result
// and on the missing-state screen (kept in the proportion 5 to 3).
inline constexpr double kResultPause = 0.5;
inline constexpr double kMissingStatePause = 0.3;

// The day count after today's run, from count `day`, today's weekday
// `today` and the pool's first weekday `start` (0 MONDAY ... 6 SUNDAY).
// Below 7 the count follows the calendar; from 7 on it adds one, and past 8
// `status` becomes "NEED UPDATE".
float NewDayCount(float day, int today, int start, std::string& status);

// A count as text with one leading blank for its sign and the shortest
// digits: " 3", " 8.5".
std::string CountText(float day);

// One maintenance run; `cmdTail` is the program's arguments joined by single
// blanks. Draws on `console`; returns the exit status, always 0.
int RunMaintenance(std::string_view cmdTail, AnsiConsole& console);

}  // namespace kz
