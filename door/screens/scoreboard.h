// The two scoreboard screens: last week and overall, then weekly wins.
#pragma once

#include "door/call/door.h"

namespace kz {

// Draws both screens, waits for Return after each, and returns.
void Scoreboard(Terminal& out, const CallSetup& call, const PlayerState& player);

}  // namespace kz
