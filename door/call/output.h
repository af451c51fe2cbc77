// Screen-wide output operations of the door (the line-level ones are the
// Terminal's, terminal.h).
#pragma once

#include <string_view>

#include "door/call/door.h"

namespace kz {

// Clears the local screen, redraws the status rows and homes the cursor.
void ClearScreen(Door& d);

// Draws the two status rows (rows 24 and 25) of the sysop's screen.
void DrawStatusRows(Door& d);

// Sends the caller what was held for them, brings the sysop's terminal up
// to date with the local screen (before a wait) and sounds the bells the
// screen has rung.
void Refresh(Door& d);

}  // namespace kz
