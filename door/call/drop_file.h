// The BBS's drop file DOOR.SYS: who calls, on what port, for how long.
#pragma once

#include "door/call/door.h"

namespace kz {

// Reads the drop file named by dropFilePath into comPort, dteRate,
// callerName, minutesAllowed, terminal and flowControl. A missing file
// makes the call local (with the local run's caller and minutes); a file
// shorter than 20 lines throws RunTimeError 62. A file named DOOR32.SYS is
// read in its own layout and also names the caller's connection.
void ReadDropFile(Door& d);

// The COM port a drop file's line 1 names ("COM0:" to "COM9:", the line cut
// or filled to 5 characters, then trimmed); -1 when it names none.
int DropFilePort(const std::string& line);

}  // namespace kz
