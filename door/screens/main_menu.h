// The main menu and the caller's status.
#pragma once

#include "door/screens/next_screen.h"
#include "door/screens/screen_context.h"

namespace kz {

// One pass of the menu: the door hours and the caller's status (unless the
// caller has just picked or entered the results), the screen and the
// caller's choice; returns the screen it leads to.
Screen MainMenu(const ScreenContext& s);

}  // namespace kz
