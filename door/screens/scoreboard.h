// The two scoreboard screens: last week and overall, then weekly wins.
#pragma once

namespace kz {

struct CallSetup;
struct PlayerState;
class Terminal;

// Draws both screens, waits for Return after each, and returns.
void Scoreboard(Terminal& out, const CallSetup& call, const PlayerState& player);

}  // namespace kz
