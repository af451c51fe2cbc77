// The weekly update: scoring a week and moving the pool to the next.
#pragma once

#include "door/call/door.h"

namespace kz {

// Scores the current week against the results in player.picks and writes
// the standings, the week's list, the backups, the log and the winners.
void UpdateZuzu(Door& d);

// Deletes the week's work files and moves WEEK.NOW to the next week.
void FinishUpdate(Door& d);

}  // namespace kz
