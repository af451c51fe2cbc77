// The weekly update: scoring a week and moving the pool to the next.
#pragma once

#include "door/call/door.h"

namespace kz {

// Scores the current week against the results in player.picks and, in the
// same step, writes the log, the standings, the week's list, the backups
// and the winners, deletes the week's work files and moves WEEK.NOW to the
// next week (nothing when another node has scored the week already).
void UpdateZuzu(Door& d);

// Takes the door on to the week WEEK.NOW now names, for the main menu.
void FinishUpdate(Door& d);

}  // namespace kz
