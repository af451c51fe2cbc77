#include "door/screens/update.h"

#include <algorithm>

#include "common/files.h"
#include "common/score_week.h"
#include "common/week_now.h"
#include "door/pool/week_state.h"

namespace kz {

bool UpdateZuzu(const PlayerState& p, const std::string& callerName, bool computerPlays,
                const DateTime& now, std::mt19937& random) {
  size_t games = std::min(static_cast<size_t>(std::max(p.gameCount, 0)), p.gameLines.size());
  UpdateRequest r;
  r.week = p.currentWeek;
  r.callerName = callerName;
  r.now = now;
  r.gameLines.assign(p.gameLines.begin(), p.gameLines.begin() + games);
  for (size_t i = 0; i < games; ++i) r.results += i < p.picks.size() ? p.picks[i] : "";
  r.computerPicks = DrawComputerPicks(random, static_cast<int>(games));
  r.computerPlays = computerPlays;
  return ScoreWeek(r);
}

}  // namespace kz
