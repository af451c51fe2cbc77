// Three small screens: the locked-out caller, the pool not ready, and the
// sysop's instructions.
#pragma once

#include "door/call/door.h"

namespace kz {

// Tells a locked-out caller so and ends the program without a farewell.
[[noreturn]] void LockoutScreen(Door& d);

// Tells the caller the week's results are due; ends the call.
[[noreturn]] void ZuzuNotReadyScreen(Door& d);

// Lists KZ-ZUZU.INS and waits for Return; a missing file goes to the
// error trap.
void InstructionsScreen(Door& d);

}  // namespace kz
