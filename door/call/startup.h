// The door's start-up, the configuration reading of a call, and the end
// that every way out shares.
#pragma once

#include <string>
#include <vector>

#include "door/call/door.h"

namespace kz {

struct Host;

// Runs one whole call on `host` with the program's arguments; returns the
// exit status (0 whenever the door ends by its own decision).
int RunCall(Host& host, const std::vector<std::string>& args);

// Reads the configuration file at `path` into the call state, checks line
// 1, then loads or creates the pool's week state (InitWeekState).
void ReadConfig(Door& d, const std::string& path);

// Derives sysopFirstName from sysopName.
void SplitSysopName(Door& d);

// Closes the line and all files and ends the call (throws CallEnded).
[[noreturn]] void QuitDoor(Door& d);

}  // namespace kz
