// What this caller may do this week: the caller check, the trust rule and
// the already-played screen.
#pragma once

#include <string>

#include "door/call/door.h"

namespace kz {

// True when week `week`'s picks file holds a record of the name `stored`
// (the caller's name as stored), compared exactly. Throws RunTimeError
// when the file cannot be read.
bool HasPicksRecord(int week, const std::string& stored);

// Sets statusWord: "BADUSER" for a locked-out name; "NEED UPDATE" when the
// week's results are due; "ALREADY PLAYED" when this week's picks file
// holds the caller's record; "" otherwise. Starts the pool when WEEK.NOW
// is unset and the door's own week is 0.
void CheckCaller(Door& d);

// True when the caller may enter the week's results: everyone under
// "TRUST", a local call, the sysop, or the one caller named in the trust
// setting (names compared without regard to case; an empty name never
// matches).
bool CallerTrusted(const Door& d);

// True when the caller's name equals the sysop's or the trusted caller's
// (an empty name never does), or the call is local: the results-entry
// offer then shows no warning.
bool CallerIsSysopOrTrusted(const Door& d);

// The rest of the menu screen for a caller who has played this week: a
// pause, the scoreboard and the end of the call.
[[noreturn]] void AlreadyPlayedScreen(Door& d);

}  // namespace kz
