/*
 * Turns the entered results into one scoring request and reports the pool's week afterwards,
 * whether or not that request scored anything.
 */
#include "common/week_update.h"

#include "common/files.h"
#include "common/pool_lock.h"
#include "common/score_week.h"
#include "common/week_files.h"
#include "common/week_now.h"

namespace kz {

WeekUpdated UpdateWeek(const EnteredResults& entered, std::mt19937& random) {
  UpdateRequest r;
  r.week = entered.week;
  r.callerName = entered.enteredBy;
  r.now = entered.when;
  r.gameLines = entered.gameLines;
  r.results = entered.results;
  r.computerPicks = DrawComputerPicks(random, static_cast<int>(entered.gameLines.size()));
  r.computerPlays = entered.computerPlays;
  PoolLock lock;
  WeekUpdated done;
  done.scored = ScoreWeek(r);
  // Read with the lock still held; without WEEK.NOW the week after the entered one is reported, 5
  // for 4.
  done.poolWeek = FileExists(kWeekNowFile) ? WeekValue(ReadWeekNow().week) : r.week + 1;
  return done;
}

}  // namespace kz
