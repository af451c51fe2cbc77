// The intro screens every call passes through before the main menu.
#pragma once

#include <string>
#include <vector>

#include "door/screens/next_screen.h"

namespace kz {

class CallGuards;
struct CallSetup;
struct Door;
class LocalScreen;
class Terminal;

// Shows KZ.ANS or KZ.BBS and TELLUSER.BBS, asks a local run for its
// configuration file and reads it (ReadConfig), and composes farewellLine;
// returns the main menu, or kQuit when that file's line 1 was refused.
// Takes the call, whose start-up a local run finishes here.
Screen IntroScreens(Door& d);

// Shows the lines of the intro file through `out` and waits for Return:
// an ANSI caller's (`call`) file goes to the sysop's `screen` as its codes
// say, and `guards` pause between lines and watch the carrier before the
// prompt.
void ShowTextFile(Terminal& out, CallGuards& guards, LocalScreen& screen, const CallSetup& call,
                  const std::vector<std::string>& lines);

// Asks the sysop of a local run for the configuration file's name; the
// name as typed, blanks off both ends.
std::string AskConfigName(Terminal& out);

}  // namespace kz
