// The intro screens every call passes through before the main menu.
#pragma once

#include <string>
#include <vector>

#include "door/call/door.h"
#include "door/call/startup.h"
#include "door/screens/next_screen.h"

namespace kz {

// Shows KZ.ANS or KZ.BBS and TELLUSER.BBS, asks a local run for its
// configuration file and composes farewellLine; returns the main menu, or
// kQuit when that file's line 1 was refused.
Screen IntroScreens(Door& d);

// Shows the lines of the intro file and waits for Return.
void ShowTextFile(Door& d, const std::vector<std::string>& lines);

// Asks for the configuration file's name and reads that file (ReadConfig).
StartOutcome LocalConfigPrompt(Door& d);

}  // namespace kz
