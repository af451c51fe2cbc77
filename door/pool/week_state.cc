#include "door/pool/week_state.h"

#include "common/calendar.h"
#include "common/errors.h"
#include "common/files.h"
#include "common/pool_lock.h"
#include "common/records.h"
#include "common/text.h"
#include "common/week_files.h"
#include "common/week_now.h"
#include "door/pool/door_hours.h"

namespace kz {

namespace {

// The day of the pool week for today's weekday W and the first day S; the
// day before the first day (and six days after it) count as day 0.
int FirstDayCount(int today, int firstDay) {
  int d = today - firstDay;
  if (d >= 0 && d <= 5) return d + 1;
  if (d <= -2) return d + 8;
  return 0;  // d is 6 or -1
}

}  // namespace

int InitWeekState(const Config& config, const DateTime& now, int week) {
  // Under the pool's lock: taking it puts back an update a crash left half
  // done, and of two nodes starting a new pool at once only one creates it.
  PoolLock lock;
  if (FileExists(kWeekNowFile)) {
    // The first item of the file: line 1 up to a comma or its end.
    std::string bytes = ReadFile(kWeekNowFile);
    ItemReader reader(bytes);
    try {
      return WeekValue(reader.Next());
    } catch (const RunTimeError& e) {
      throw InFile(kWeekNowFile, e);
    }
  }
  DoorDays days = DoorDayNumbers(config.lockDayName, config.openDayName);
  int dayCount = 0;
  if (PicksOpenAt(now, days)) {
    week = WeekOf(config.startWeek);
    dayCount = FirstDayCount(Weekday(now), days.openDay);
  }
  WriteWeekNow({PlainNumber(week), WeekStatus::kComment, PlainNumber(dayCount)});
  CreateEmptyFile(PicksFileName(week));
  return week;
}

}  // namespace kz
