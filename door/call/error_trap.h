// The door's one general handler for run-time errors.
#pragma once

#include <string>

#include "common/calendar.h"
#include "common/error_log.h"
#include "common/errors.h"
#include "door/call/door.h"

namespace kz {

// Reports the error on both screens, appends its line to KZ-ZUZU.err (with
// a detail line saying what failed: the file, the busy pool, the device)
// and ends the call (throws CallEnded). RunCall enters it for any
// RunTimeError.
[[noreturn]] void ErrorTrap(Door& d, const RunTimeError& error);

// The error log line: "DE Duvi ERROR 62 at line 0 on 09-12-1993 at 20:15:07".
std::string ErrorLogLine(const std::string& title, int code, const DateTime& when);

// Appends the dated line of `text` (ErrorLogEntry) to the error log: a
// refusal or warning of start-up that the sysop's screen may never have
// shown. A log that cannot be written does not stop the call.
void LogProblem(const CallClock& clock, const std::string& text);

}  // namespace kz
