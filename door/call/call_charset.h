// The caller's character set of one call, set up once the line is open.
#pragma once

#include "door/call/door.h"

namespace kz {

// Converts the caller's line as the call's charset setting says: nothing
// for cp437 (or no setting), UTF-8 for utf8, and for auto the terminal's
// probe, made only for an ANSI caller on a remote line. An unknown setting
// is noted in the error log and the call runs in code page 437.
void SetUpCallCharset(Door& d);

}  // namespace kz
