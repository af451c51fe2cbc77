// One whole call of the door: start-up, the intro, the screens, and the one
// place where every call ends.
#pragma once

#include <string>
#include <vector>

#include "door/call/door_options.h"

namespace kz {

struct Host;

// Runs one whole call on `host` with the program's arguments; returns the
// exit status (0 whenever the door ends by its own decision).
int RunCall(Host& host, const std::vector<std::string>& args);
// The same with the options already taken off the command line.
int RunDoorCall(Host& host, const DoorOptions& options);

}  // namespace kz
