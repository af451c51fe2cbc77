/*
 * Copies the caller's week, name, entry time and game lines into one EnteredResults, adding the
 * digits PickDigits takes from the same games.
 */
#include "door/screens/update.h"

namespace kz {

EnteredResults CallerResults(const PlayerState& p, const std::string& callerName,
                             bool computerPlays, const DateTime& now) {
  EnteredResults r;
  r.week = p.currentWeek;
  r.enteredBy = callerName;
  r.when = now;
  for (const WeekGame& game : p.games) r.gameLines.push_back(game.line);
  r.results = PickDigits(p.games);
  r.computerPlays = computerPlays;
  return r;
}

}  // namespace kz
