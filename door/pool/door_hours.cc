/*
 * Turns two configured day names into weekday numbers and places a moment in the closed span by
 * counting days forward from the lock day.
 */
#include "door/pool/door_hours.h"

namespace kz {

DoorDays DoorDayNumbers(std::string_view lockDayName, std::string_view openDayName) {
  DoorDays days;
  days.lockDay = DayNumber(lockDayName, 0);
  days.openDay = DayNumber(openDayName, days.lockDay);
  return days;
}

bool PicksOpenAt(const DateTime& now, DoorDays days) {
  // The + 7 keeps the remainder from going negative: lock day SUNDAY (6) and now MONDAY (0) give
  // 1.
  int sinceLock = (Weekday(now) - days.lockDay + 7) % 7;
  int closedUntil = (days.openDay - days.lockDay + 7) % 7;  // days after the lock day
  if (closedUntil == 0) closedUntil = 7;                    // the same day a week on
  // Without this test the lock day's morning would count as closed.
  if (sinceLock == 0) return now.hour < 17;
  return sinceLock >= closedUntil;
}

DoorHoursAnswer DoorHours(const Config& config, const DateTime& now) {
  DoorDays days = DoorDayNumbers(config.lockDayName, config.openDayName);
  return PicksOpenAt(now, days) ? DoorHoursAnswer::kOpen : DoorHoursAnswer::kClosed;
}

std::string DoorLockedLine(const Config& config) {
  return "Door Locked " + config.lockDayName + " 5PM to " + config.openDayName + " 12AM";
}

}  // namespace kz
