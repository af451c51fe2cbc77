// Door hours: picks are closed from 17:00 on the lock day until 00:00 on
// the opening day.
#pragma once

#include <string>
#include <string_view>

#include "common/calendar.h"
#include "common/config.h"

namespace kz {

// The two configured days as weekday numbers (0 MONDAY ... 6 SUNDAY).
struct DoorDays {
  int lockDay = 0;  // closes at 17:00 on this day
  int openDay = 0;  // opens at 00:00 on this day
};

// The days named by the configuration: a lock day name that is no day
// counts as MONDAY, an opening day name that is no day as the lock day.
DoorDays DoorDayNumbers(std::string_view lockDayName, std::string_view openDayName);

// True when picks are open at `now`: closed exactly over the span from the
// lock day at 17:00 to the next opening day at 00:00, in whichever order
// the two days come in the week (the same day twice closes a whole week
// less the lock day's first 17 hours).
bool PicksOpenAt(const DateTime& now, DoorDays days);

// Whether picks are open.
enum class DoorHoursAnswer { kOpen, kClosed };

// The door hours the configuration `config` sets, at `now`.
DoorHoursAnswer DoorHours(const Config& config, const DateTime& now);

// "Door Locked <lock day> 5PM to <opening day> 12AM".
std::string DoorLockedLine(const Config& config);

}  // namespace kz
