// The caller's character set of one call, set up once the line is open.
#pragma once

#include "door/call/call_setup.h"
#include "door/call/caller_line.h"
#include "door/call/sysop_console.h"

namespace kz {

struct Host;

// Converts the caller's line as setup.charset says: nothing for cp437,
// UTF-8 for utf8, and for auto the terminal's probe on `host`, made only
// for an ANSI caller on a remote line (keys the sysop pressed meanwhile
// are kept on `console`).
void SetUpCallCharset(Host& host, const CallSetup& setup, CallerLine& caller,
                      SysopConsole& console);

}  // namespace kz
