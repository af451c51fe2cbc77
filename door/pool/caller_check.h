// What this caller may do this week: the caller check.
#pragma once

#include <string>

#include "common/config.h"
#include "door/pool/door_hours.h"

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

// The status of the caller `callerName` (`storedName` in the picks files) while the door's week is
// `week`: locked out for a name of the lock-out list (any case); in door hours, results due when
// WEEK.NOW says so; played when the week's picks file holds the caller's record. In door hours the
// week becomes WEEK.NOW's; the pool is started when WEEK.NOW is unset.
CallerCheck CheckCaller(const Config& config, const std::string& callerName,
                        const std::string& storedName, DoorHoursAnswer hours, int week);

// Appends the record of the caller stored as `storedName` (SafeName) with
// `picks` to week `week`'s picks file in one write. Refused (false) once the pool has moved past
// the week or has no WEEK.NOW (the season put away), or when the file already holds the caller's
// record.
bool StorePicksRecord(int week, const std::string& storedName, const std::string& picks);

}  // namespace kz
