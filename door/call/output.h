// Screen-wide output operations of the door (the line-level ones are the
// Terminal's, terminal.h).
#pragma once

#include <cstdint>

namespace kz {

struct CallSetup;
class CallerSink;
class SysopConsole;
class Terminal;

// Clears the sysop's screen, redraws its status rows for `call` with
// `minutesLeft`, sends the caller the first row's blanks through `out` and
// homes the cursor.
void ClearScreen(SysopConsole& console, Terminal& out, const CallSetup& call, int64_t minutesLeft);

// Sends `caller` what is held for them, brings the sysop's terminal up to
// date with the screen (before a wait) and sounds the bells the screen has
// rung.
void Refresh(CallerSink& caller, SysopConsole& console);

}  // namespace kz
