// The door's start-up: the setup read (ReadCallSetup) and taken into the
// call with its effects in their order, and the end that every way out
// shares (RunCall, run_call.h, puts them together).
#pragma once

#include <functional>
#include <string>

#include "door/call/door.h"
#include "door/call/door_options.h"
#include "door/call/setup_reading.h"

namespace kz {

struct Host;
struct LineRequest;

// What start-up leaves the call to do: go on to the intro (kProceed), or
// end, its refusal shown and the line closed (kEnd; the exit status is 0).
enum class StartOutcome { kProceed, kEnd };

// The start-up of a call with its `options` (the command line after
// them, --charset, --connect), up to the time limit: the intro follows
// unless it returns kEnd (a refused --connect or line 1, a failed FOSSIL,
// N at the local prompt). Takes the call: it asks, shows, waits, opens the
// line and starts the pool's week.
StartOutcome StartUp(Door& d, const DoorOptions& options);

// Shows the warnings of `stage` in `reading`, then ends the call as the
// reading says when its end is at that stage: a file not read cleanly read
// again (its error thrown), the fault thrown, or the call ended (kEnd).
// Takes the call for the presenter's pauses.
StartOutcome TakeStage(Door& d, const SetupReading& reading, SetupStage stage);

// Reads the configuration file at `path` of a local run (named at its
// prompt after the intro) into the call, checks line 1, then loads or
// creates the pool's week state (InitWeekState); kEnd when line 1 was
// refused. Takes the call for the refusal's pause and the pool's wait.
StartOutcome ReadConfig(Door& d, const std::string& path);

// Makes the line of `request` on `host` the caller's and opens it, sends
// and reads giving up once the carrier is gone; the status word of the
// open.
int OpenLine(Host& host, CallerLine& caller, const LineRequest& request);

// The last step of start-up: the sysop's keys trapped, the erase strings
// of both screens, and the call's time limit from minutesAllowed. Takes
// the call, whose three services it starts together.
void BeginCall(Door& d);

// Runs `fn` on the call under its error handling: a RunTimeError (any
// other exception as one) goes to ErrorTrap on the call's terminal, guards,
// screen and clock. Returns true when the call ended (CallEnded), false
// when fn returned.
bool RunGuarded(Door& d, const std::function<void(Door&)>& fn);

}  // namespace kz
