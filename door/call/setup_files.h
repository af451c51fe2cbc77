// Start-up's readers: the files a call's setup is read from, read before
// the reading so that it touches nothing.
#pragma once

#include <string>

#include "door/call/setup_reading.h"

namespace kz {

// Reads the file `path` names (found whatever the case of its name) as
// start-up will. Never throws and notes nothing in the error log: a name
// that is no plain file, or one that cannot be read, is kAtItsTurn, read
// again where start-up has always read it, so that its note and its error
// come at that moment.
SetupFile ReadSetupFile(const std::string& path);

// Reads into `in` the configuration at `configPath`, the drop file its
// line 2 names and what a DOOR32.SYS's handle is.
void ReadSetupFiles(const std::string& configPath, SetupInputs& in);

}  // namespace kz
