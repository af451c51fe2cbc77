// The intro screens every call passes through before the main menu.
#pragma once

#include <string>
#include <vector>

#include "door/call/door.h"

namespace kz {

// Shows KZ.ANS or KZ.BBS and TELLUSER.BBS, asks a local run for its
// configuration file and composes farewellLine; the main menu follows.
void IntroScreens(Door& d);

// Shows the lines of the intro file and waits for Return.
void ShowTextFile(Door& d, const std::vector<std::string>& lines);

// Asks for the configuration file's name and reads that file.
void LocalConfigPrompt(Door& d);

}  // namespace kz
