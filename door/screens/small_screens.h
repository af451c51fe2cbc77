// The small screens: the door closed, the locked-out caller, the pool not
// ready, the caller who has played, and the sysop's instructions.
#pragma once

#include <string>

#include "door/screens/next_screen.h"

namespace kz {

struct CallSetup;
struct PlayerState;
class Terminal;

// The closed screen; the pool's week taken from WEEK.NOW for the last
// scoreboard, which it leads to.
Screen DoorClosedScreen(Terminal& out, const CallSetup& call, PlayerState& player);

// The rest of the menu screen for a caller who has played this week and a
// pause; the last scoreboard follows.
Screen AlreadyPlayedScreen(Terminal& out, const CallSetup& call, const PlayerState& player);

// Tells the locked-out caller `callerName` so; the call ends without a
// farewell.
Screen LockoutScreen(Terminal& out, const std::string& callerName);

// Tells the caller the week's results are due; the farewell follows.
Screen ZuzuNotReadyScreen(Terminal& out);

// The normal end of a call: `farewellLine` and its pause (the line is
// closed after it); leads to the end.
Screen FarewellScreen(Terminal& out, const std::string& farewellLine);

// Lists KZ-ZUZU.INS and waits for Return; a missing file goes to the
// error trap.
void InstructionsScreen(Terminal& out);

}  // namespace kz
