// The BBS's drop file DOOR.SYS: who calls, on what port, for how long.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/errors.h"
#include "door/call/caller_terminal.h"
#include "door/call/door.h"
#include "door/call/startup_warning.h"
#include "door/platform/line.h"

namespace kz {

// The reading of a DOOR.SYS: what it says, the warning to show first, and
// the fault that ends the call after it (a short or garbled file).
struct DoorSysReading {
  CallerSetup call;
  std::optional<StartUpWarning> warning;
  std::optional<RunTimeError> fault;
};

// Reads the DOOR.SYS `lines` (nullopt: the file is not there) of `path`,
// named on line 2 of the configuration file `configPath`. A missing file
// makes the call local, with the local run's caller and minutes; a file
// under 35 lines is warned of; one under 20 lines, or with a number too
// large for its field, is a fault (RunTimeError 62 or 6). Touches nothing.
DoorSysReading ReadDoorSys(const std::string& path, const std::string& configPath,
                           const std::optional<std::vector<std::string>>& lines);

// Reads the drop file named by dropFilePath into the call: a DOOR.SYS
// through ReadDoorSys, its warning shown and its fault thrown before its
// values are taken; a file named DOOR32.SYS in its own layout, which also
// names the caller's connection.
void ReadDropFile(Door& d);

// The COM port a drop file's line 1 names ("COM0:" to "COM9:", the line cut
// or filled to 5 characters, then trimmed); -1 when it names none.
int DropFilePort(const std::string& line);

}  // namespace kz
