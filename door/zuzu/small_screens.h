// Three small screens: the locked-out caller, the pool not ready, and the
// sysop's instructions.
#pragma once

#include "door/call/door.h"
#include "door/play/next_screen.h"

namespace kz {

// Tells a locked-out caller so; the call ends without a farewell.
Screen LockoutScreen(Door& d);

// Tells the caller the week's results are due; the farewell follows.
Screen ZuzuNotReadyScreen(Door& d);

// Lists KZ-ZUZU.INS and waits for Return; a missing file goes to the
// error trap.
void InstructionsScreen(Door& d);

}  // namespace kz
