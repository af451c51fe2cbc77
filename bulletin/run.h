// One run of KZ-BULL: the configuration, both bulletins, the progress
// screen, and the reports of what went wrong.
#pragma once

#include <string>
#include <string_view>

#include "bulletin/bull_options.h"
#include "common/console_host.h"
#include "common/error_log.h"  // kErrorLogFile, the log the door appends to too
#include "common/files.h"

namespace kz {

// The pause after a failure and the one after "COMPLETED" (10 to 3).
inline constexpr double kFailurePause = 1.0;
inline constexpr double kCompletedPause = 0.3;

// What a run needs from outside.
using BullHost = ConsoleHost;

// Runs the generator on a command tail (the configuration file's path)
// in the current directory; returns the exit status, 0 in every case.
// `options` may ask for UTF-8 bulletins and for the standings page.
int RunBulletin(std::string_view commandTail, BullHost& host, const BullOptions& options = {});

}  // namespace kz
