// KZ-MAINT, the daily run that keeps the day count of WEEK.NOW in step with
// the calendar and marks the pool "NEED UPDATE" when its week has run out.
#pragma once

#include <string>
#include <string_view>

#include "common/console_host.h"
#include "common/week_now.h"

namespace kz {

// How long the screen stays up for the operator to read, after the result
// and on the missing-state screen (kept in the proportion 5 to 3).
inline constexpr double kResultPause = 2.5;
inline constexpr double kMissingStatePause = 1.5;

// The environment variable that scales both pauses ("0" for none, "0.1" for
// a tenth); tests set it so that real runs stay quick.
inline constexpr const char* kPauseScaleVariable = "KZ_MAINT_PAUSE_SCALE";

// What a run needs from outside.
using MaintHost = ConsoleHost;

// The pause scale from the variable's text: a number from 0 up; 1 when the
// text is missing or not such a number.
double PauseScale(const char* text);

// The day count after today's run, from count `day`, today's weekday
// `today` and the pool's first weekday `start` (0 MONDAY ... 6 SUNDAY).
// Below 7 the count follows the calendar; from 7 on it adds one, and past 8
// `status` becomes kNeedUpdate.
float NewDayCount(float day, int today, int start, WeekStatus& status);

// A count as text with one leading blank for its sign and the shortest
// digits: " 3", " 8.5".
std::string CountText(float day);

// One maintenance run in the current directory; `cmdTail` is the program's
// arguments joined by single blanks. Returns the exit status, always 0.
int RunMaintenance(std::string_view cmdTail, MaintHost& host);

}  // namespace kz
