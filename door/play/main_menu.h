// The main menu loop and the caller's status.
#pragma once

#include "door/call/door.h"

namespace kz {

// Runs the menu until the call ends (it only leaves by throwing CallEnded).
[[noreturn]] void MainMenu(Door& d);

}  // namespace kz
