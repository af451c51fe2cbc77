// Screen-wide output operations of the door (the line-level ones are the
// OutputLayer's methods in door.h).
#pragma once

#include "door/call/door.h"

namespace kz {

// Clears both screens (the caller receives ESC [2J and CR LF) and redraws
// the sysop's status rows.
void NewScreen(Door& d);

// Clears the local screen, redraws the status rows and homes the cursor.
void ClearScreen(Door& d);

// Fill or empty the six colour codes sent to the caller.
void SetColourCodes(Door& d);
void ClearColourCodes(Door& d);

}  // namespace kz
