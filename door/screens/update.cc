#include "door/screens/update.h"

#include <algorithm>

#include "common/files.h"
#include "common/week_now.h"
#include "door/call/input.h"
#include "common/score_week.h"
#include "door/pool/week_state.h"

namespace kz {

void UpdateZuzu(Door& d) {
  const PlayerState& p = d.player;
  size_t games = std::min(static_cast<size_t>(std::max(p.gameCount, 0)), p.gameLines.size());
  UpdateRequest r;
  r.week = p.currentWeek;
  r.callerName = d.call.callerName;
  r.now = Now(d);
  r.gameLines.assign(p.gameLines.begin(), p.gameLines.begin() + games);
  for (size_t i = 0; i < games; ++i) r.results += i < p.picks.size() ? p.picks[i] : "";
  r.computerPicks = DrawComputerPicks(d.random, static_cast<int>(games));
  r.computerPlays = d.call.computerPlays;
  ScoreWeek(r);
}

void FinishUpdate(Door& d) {
  // The update wrote the next week; a node that found the week scored
  // already follows the week on file.
  d.player.currentWeek =
      FileExists(kWeekNowFile) ? WeekValue(ReadWeekNow().week) : d.player.currentWeek + 1;
}

}  // namespace kz
