// What this caller may do this week: the caller check, the trust rule and
// the already-played screen.
#pragma once

#include <string>

#include "door/call/door.h"
#include "door/play/door_hours.h"
#include "door/play/next_screen.h"

namespace kz {

// True when week `week`'s picks file holds a record of the name `stored`
// (the caller's name as stored), compared exactly. Throws RunTimeError
// when the file cannot be read.
bool HasPicksRecord(int week, const std::string& stored);

// What the caller may do this week.
enum class CallerStatus { kMayPlay, kLockedOut, kResultsDue, kAlreadyPlayed };

// The caller's status and the week it is for.
struct CallerCheck {
  CallerStatus status = CallerStatus::kMayPlay;
  int week = 0;  // the pool's week, as WEEK.NOW names it in door hours
};

// The status of the caller of `call` while the door's week is `week`:
// locked out for a name of the lock-out list (any case); in door hours,
// results due when WEEK.NOW says so; played when the week's picks file
// holds the caller's record. In door hours the week becomes WEEK.NOW's;
// the pool is started when WEEK.NOW is unset and `week` is 0.
CallerCheck CheckCaller(const CallState& call, DoorHoursAnswer hours, int week);

// True when the caller may enter the week's results: everyone under
// "TRUST", a local call, the sysop, or the one caller named in the trust
// setting (names compared without regard to case; an empty name never
// matches).
bool CallerTrusted(const CallState& call);

// True when the caller's name equals the sysop's or the trusted caller's
// (an empty name never does), or the call is local: the results-entry
// offer then shows no warning.
bool CallerIsSysopOrTrusted(const CallState& call);

// The rest of the menu screen for a caller who has played this week and a
// pause; the last scoreboard follows.
Screen AlreadyPlayedScreen(Door& d);

}  // namespace kz
