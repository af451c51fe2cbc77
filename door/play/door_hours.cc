/*
 * Decides whether picks are open for a given moment and shows the screen for a closed door. The
 * configured day names become day numbers, and the weekday and hour are then measured against
 * them, so the answer depends only on the configuration and the time passed in. The closed screen
 * waits out its pause before it reads the pool's week, and leaves that week in the player state
 * for the scoreboard that follows.
 */
#include "door/play/door_hours.h"

#include "common/errors.h"
#include "common/files.h"
#include "common/pool_lock.h"
#include "common/week_now.h"
#include "door/call/input.h"
#include "door/call/output.h"
#include "door/zuzu/week_state.h"

namespace kz {

DoorDays DoorDayNumbers(std::string_view lockDayName, std::string_view openDayName) {
  DoorDays days;
  // The lock day comes first because its number is passed on to the open day's lookup.
  days.lockDay = DayNumber(lockDayName, 0);
  days.openDay = DayNumber(openDayName, days.lockDay);
  return days;
}

bool PicksOpenAt(const DateTime& now, DoorDays days) {
  // Adding 7 keeps the remainder from going negative when today's number is below the lock day's:
  // 1 - 5 + 7 gives 3 days since the lock.
  int sinceLock = (Weekday(now) - days.lockDay + 7) % 7;
  int closedUntil = (days.openDay - days.lockDay + 7) % 7;  // days after the lock day
  if (closedUntil == 0) closedUntil = 7;                    // the same day a week on
  // The lock day itself is open through 16:59. With a Sunday lock and a Tuesday opening,
  // closedUntil is 2: Monday (1) is closed, Tuesday (2) to Saturday (6) are open.
  if (sinceLock == 0) return now.hour < 17;
  return sinceLock >= closedUntil;
}

DoorHoursAnswer DoorHours(const Config& config, const DateTime& now) {
  DoorDays days = DoorDayNumbers(config.lockDayName, config.openDayName);
  return PicksOpenAt(now, days) ? DoorHoursAnswer::kOpen : DoorHoursAnswer::kClosed;
}

std::string DoorLockedLine(const Config& config) {
  // The 5PM here is fixed text and has to agree with the hour 17 tested in PicksOpenAt.
  return "Door Locked " + config.lockDayName + " 5PM to " + config.openDayName + " 12AM";
}

Screen DoorClosedScreen(Door& d) {
  const auto red = Colour::kRed, magenta = Colour::kMagenta;
  d.player.separatorBar = std::string(40, '\xfe');
  d.Out.NewScreen();
  d.Out.Line();
  d.Out.Line();
  d.Out.Centred(red, d.player.separatorBar);
  d.Out.Centred(magenta, "The Door is Closed During Actual Game Play");
  d.Out.Centred(red, d.player.separatorBar);
  d.Out.Centred(magenta, "Results of This Weeks Play and Your Next Weeks");
  d.Out.Centred(magenta, "Picks can been made AFTER 12AM " + d.call.openDayName + "!");
  d.Out.Centred(Colour::kYellow, "Stop Back Soon !!!");
  d.Out.Line();
  d.Out.Centred(red, d.player.separatorBar);
  d.Out.Centred(Colour::kGreen, DoorLockedLine(d.call));
  d.Out.Centred(red, d.player.separatorBar);
  Pause(d, 12);
  // The scoreboard shows the week on file, which another node may have moved.
  std::vector<std::string> weekNow;
  {
    // Taken after the pause, so other nodes do not wait twelve seconds for the lock.
    PoolLock lock;  // read whole, never half way through another node's update
    weekNow = ReadLines(kWeekNowFile);
  }
  if (weekNow.empty()) throw RunTimeError(kReadPastEnd, "WEEK.NOW is empty");
  d.player.currentWeek = WeekValue(weekNow[0]);
  return Screen::kLastScoreboard;
}

}  // namespace kz
