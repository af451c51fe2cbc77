// The one loop of a call's screens.
#pragma once

#include "door/call/door.h"
#include "door/screens/next_screen.h"

namespace kz {

// Shows `first`, then whatever each screen returns, until an ordinary end
// (the farewell or a quiet end), which closes the line and returns. Ends
// from outside a screen (carrier, time limit, sysop, error) unwind.
void RunScreens(Door& d, Screen first = Screen::kMenu);

}  // namespace kz
