/*
 * Checks that the current week is due and scheduled, then gathers its games, results and sysop
 * into one record for UpdateWeek, which does the scoring.
 */
#include "admin/enter.h"

#include <random>

#include "admin/results_arg.h"
#include "common/pool_lock.h"
#include "common/text.h"
#include "common/week_files.h"
#include "common/week_games.h"
#include "common/week_now.h"
#include "common/week_update.h"

namespace kz {

int EnterResults(const PoolCommand& c, const std::string& results) {
  // Taken before the first read and held until return, so the week checked is still the week
  // scored.
  PoolLock lock(c.lockWaitSeconds);
  SeasonWeeks season = ReadSeasonWeeks(c);
  const int week = season.current;
  const std::string name = "week " + std::to_string(week);
  WeekState state = ReadWeekNow();
  if (!ResultsDue(state))
    throw Refusal(name + "'s results are not due: WEEK.NOW says \"" + StatusLine(state) +
                  "\", day " + Trim(state.day) + " (due at NEED UPDATE or from day 7)");
  auto games = ReadWeekGames(week);
  if (!games) throw Refusal(name + " is not in NFL.TXT: the season is over");

  EnteredResults r;
  r.week = week;
  r.enteredBy = c.sysopName;
  r.when = c.now;
  r.gameLines = *games;
  // Parsed against this week's games, so a wrong count or team name is refused before UpdateWeek
  // runs.
  r.results = ParseResults(results, *games);
  r.computerPlays = c.config.computerPlays;
  // The same seed repeats the same random draws.
  std::mt19937 random(c.seed);
  UpdateWeek(r, random);
  c.out << name << " scored with results " << r.results << "; the pool is on week " << week + 1
        << "\n";
  return 0;
}

}  // namespace kz
