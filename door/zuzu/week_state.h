// The pool's week state as the door loads it at start-up, and the week's
// picks file name.
#pragma once

#include <string>
#include <string_view>

#include "door/call/door.h"

namespace kz {

// Loads currentWeek from WEEK.NOW, or creates WEEK.NOW (and the week's empty
// picks file) when it is missing.
void InitWeekState(Door& d);

// A week number read from text: its numeric value rounded to the nearest
// (halves to even); RunTimeError 6 when it does not fit a 16-bit integer.
int WeekValue(std::string_view text);

// "WEEK" + the week without blanks + ".DAT" (WEEK5.DAT).
std::string PicksFileName(int week);

}  // namespace kz
