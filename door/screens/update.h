// The weekly update: scoring a week and moving the pool to the next.
#pragma once

#include <random>
#include <string>

#include "common/calendar.h"
#include "door/call/player_state.h"

namespace kz {

// Scores the caller's week `player` against the results in its picks,
// entered by `callerName` at `now` (the sysop's computer playing too, its
// picks drawn from `random`, when `computerPlays`) and, in the same step,
// writes the log, the standings, the week's list, the backups and the
// winners, deletes the week's work files and moves WEEK.NOW to the next
// week. False, changing nothing, when another node or kz-pool has scored
// the week already.
bool UpdateZuzu(const PlayerState& player, const std::string& callerName, bool computerPlays,
                const DateTime& now, std::mt19937& random);

}  // namespace kz
