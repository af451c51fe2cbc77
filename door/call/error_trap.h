// The door's one general handler for run-time errors.
#pragma once

#include <string>

#include "common/calendar.h"
#include "common/errors.h"
#include "door/call/call_clock.h"

namespace kz {

class DoorGuards;
class LocalScreen;
class Terminal;

// Reports the error on both screens through `out`, appends its line to
// KZ-ZUZU.err dated on `clock` (with a detail line saying what failed: the
// file, the busy pool, the device) and ends the call through `guards`
// (throws CallEnded); a failure of the report itself is told on the
// sysop's `screen` only. RunGuarded enters it for any RunTimeError.
[[noreturn]] void ErrorTrap(Terminal& out, DoorGuards& guards, LocalScreen& screen,
                            const CallClock& clock, const RunTimeError& error);

// The error log line: "DE Duvi ERROR 62 at line 0 on 09-12-1993 at 20:15:07".
std::string ErrorLogLine(const std::string& title, int code, const DateTime& when);

// Appends the dated line of `text` (ErrorLogEntry) to the error log: a
// refusal or warning of start-up that the sysop's screen may never have
// shown. A log that cannot be written does not stop the call.
void LogProblem(const CallClock& clock, const std::string& text);

}  // namespace kz
