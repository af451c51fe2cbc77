#include "door/screens/update.h"

#include <algorithm>

namespace kz {

EnteredResults CallerResults(const PlayerState& p, const std::string& callerName,
                             bool computerPlays, const DateTime& now) {
  size_t games = std::min(static_cast<size_t>(std::max(p.gameCount, 0)), p.gameLines.size());
  EnteredResults r;
  r.week = p.currentWeek;
  r.enteredBy = callerName;
  r.when = now;
  r.gameLines.assign(p.gameLines.begin(), p.gameLines.begin() + static_cast<std::ptrdiff_t>(games));
  for (size_t i = 0; i < games; ++i) r.results += i < p.picks.size() ? p.picks[i] : "";
  r.computerPlays = computerPlays;
  return r;
}

}  // namespace kz
