// The door's start-up, the configuration reading of a call, and the end
// that every way out shares (RunCall, run_call.h, puts them together).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "door/call/door.h"
#include "door/call/door_options.h"

namespace kz {

struct Host;
struct LineRequest;


// The start-up of a call, from the command line to the time limit (the
// intro follows). Ends the call itself where start-up refuses it.
void StartUp(Door& d, const std::vector<std::string>& args);

// Makes the line of `request` on the call's host and opens it, sends and
// reads giving up once the carrier is gone; the status word of the open.
int OpenLine(Door& d, const LineRequest& request);

// The last step of start-up: the sysop's keys trapped, the erase strings
// of both screens, and the call's time limit from minutesAllowed.
void BeginCall(Door& d);

// Runs `fn` under the call's error handling: a RunTimeError goes to
// ErrorTrap. Returns true when the call ended (CallEnded), false when fn
// returned.
bool RunGuarded(Door& d, const std::function<void(Door&)>& fn);

// Reads the configuration file at `path` into the call state, checks line
// 1, then loads or creates the pool's week state (InitWeekState).
void ReadConfig(Door& d, const std::string& path);

// Derives sysopFirstName from sysopName.
void SplitSysopName(CallState& call);

// The refusal of a bad configuration line 1 (the line as read).
[[noreturn]] void ConfigLineOneError(Door& d, const std::string& line);

// Closes the line and all files and ends the call (throws CallEnded).
[[noreturn]] void QuitDoor(Door& d);

}  // namespace kz
