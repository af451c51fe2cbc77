// The BBS's drop file, DOOR.SYS or DOOR32.SYS: who calls, on what port,
// for how long; read as values, touching nothing.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/errors.h"
#include "door/call/call_setup.h"
#include "door/call/door32_sys.h"
#include "door/call/startup_warning.h"

namespace kz {

// The reading of a drop file: the caller it gives, what a DOOR32.SYS said
// (none for a DOOR.SYS), the warning to show first, and the fault that
// ends the call after it (a short or garbled file).
struct DropFileReading {
  CallerSetup call;
  std::optional<Door32Sys> door32;
  std::optional<StartUpWarning> warning;
  std::optional<RunTimeError> fault;
};

// Reads the DOOR.SYS `lines` (nullopt: the file is not there) of `path`,
// named on line 2 of the configuration file `configPath`. A missing file
// makes the call local, with the local run's caller and minutes; a file
// under 35 lines is warned of; one under 20 lines, or with a number too
// large for its field, is a fault (RunTimeError 62 or 6).
DropFileReading ReadDoorSys(const std::string& path, const std::string& configPath,
                            const std::optional<std::vector<std::string>>& lines);

// Reads the DOOR32.SYS `lines` of `path`: its caller on port 1, since a
// caller is on the line whatever the comm type. A short or garbled file is
// shown to the sysop, then is a fault (RunTimeError 62).
DropFileReading ReadDoor32File(const std::string& path, const std::vector<std::string>& lines);

// Reads the drop file `path` names: a file called DOOR32.SYS that is there
// in its own layout, anything else as a DOOR.SYS (ReadDoorSys).
DropFileReading ReadDropFile(const std::string& path, const std::string& configPath,
                             const std::optional<std::vector<std::string>>& lines);

// The COM port a drop file's line 1 names ("COM0:" to "COM9:", the line cut
// or filled to 5 characters, then trimmed); -1 when it names none.
int DropFilePort(const std::string& line);

}  // namespace kz
