// The one loop of a call's screens.
#pragma once

#include <string>

#include "door/call/caller_line.h"
#include "door/screens/next_screen.h"
#include "door/screens/screen_context.h"

namespace kz {

// Shows `first` in `screens`, then whatever each screen returns, until an
// ordinary end (the farewell, `farewellLine`, or a quiet end), which closes
// `caller`'s line and returns. Ends from outside a screen (carrier, time
// limit, sysop, error) unwind.
void RunScreens(const ScreenContext& screens, const std::string& farewellLine, CallerLine& caller,
                Screen first = Screen::kMenu);

}  // namespace kz
