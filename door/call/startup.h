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

// What start-up leaves the call to do: go on to the intro (kProceed), or
// end, its refusal shown and the line closed (kEnd; the exit status is 0).
enum class StartOutcome { kProceed, kEnd };

// The start-up of a call, from the command line to the time limit (the
// intro follows unless it returns kEnd: a bad configuration line 1, a
// failed FOSSIL, a refused --connect, N at the local prompt).
StartOutcome StartUp(Door& d, const std::vector<std::string>& args);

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
// 1, then loads or creates the pool's week state (InitWeekState); kEnd
// when line 1 was refused.
StartOutcome ReadConfig(Door& d, const std::string& path);

// Derives sysopFirstName from sysopName.
void SplitSysopName(CallSetup& call);

// Sends what is held for the caller and closes the line; returns kEnd.
StartOutcome EndCall(Door& d);

}  // namespace kz
