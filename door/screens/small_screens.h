// The small screens: the door closed, the locked-out caller, the pool not
// ready, the caller who has played, and the sysop's instructions.
#pragma once

#include "door/call/door.h"
#include "door/screens/next_screen.h"

namespace kz {

// The closed screen; the pool's week taken from WEEK.NOW for the last
// scoreboard, which it leads to.
Screen DoorClosedScreen(Door& d);

// The rest of the menu screen for a caller who has played this week and a
// pause; the last scoreboard follows.
Screen AlreadyPlayedScreen(Door& d);

// Tells a locked-out caller so; the call ends without a farewell.
Screen LockoutScreen(Door& d);

// Tells the caller the week's results are due; the farewell follows.
Screen ZuzuNotReadyScreen(Door& d);

// Lists KZ-ZUZU.INS and waits for Return; a missing file goes to the
// error trap.
void InstructionsScreen(Door& d);

}  // namespace kz
