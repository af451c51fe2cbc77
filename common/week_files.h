// The week's number and state as the pool's files give them, and the
// week's picks file.
#pragma once

#include <string>
#include <string_view>

#include "common/week_now.h"

namespace kz {

// A week number read from text: its numeric value rounded to the nearest
// (halves to even); RunTimeError 6 when it does not fit a 16-bit integer.
int WeekValue(std::string_view text);

// "WEEK" + the week without blanks + ".DAT" (WEEK5.DAT).
std::string PicksFileName(int week);

// True for a name made of `prefix`, a week number and `suffix`, in any
// case ("week12.bak" for "WEEK", ".BAK").
bool IsWeekFileName(const std::string& name, const std::string& prefix, const std::string& suffix);

// True when the week's results are due: WEEK.NOW's status is "NEED UPDATE"
// or its day count is 7 or more.
bool ResultsDue(const WeekState& state);

// Empties the picks file of the week after `week`, for play right after
// its update (a file left from an abandoned season must not count as
// picks). Under the pool's lock, and only while WEEK.NOW names `week` (or
// is missing): once another node has scored it, callers are already
// picking into that file.
void EmptyNextPicksFile(int week);

}  // namespace kz
