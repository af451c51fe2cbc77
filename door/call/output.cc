/*
 * Acts on the caller's output and the sysop's screen together, to flush them or start afresh.
 */
#include "door/call/output.h"

#include <string>

#include "door/call/status_rows.h"
#include "door/call/sysop_console.h"
#include "door/call/terminal.h"
#include "door/platform/local_screen.h"

namespace kz {

void Refresh(CallerSink& caller, SysopConsole& console) {
  caller.Send("");
  console.Show();
}

void ClearScreen(SysopConsole& console, Terminal& out, const CallSetup& call, int64_t minutesLeft) {
  LocalScreen& s = console.Screen();
  // Full height, so the clear takes in the status rows; narrowed below to spare them.
  s.SetWindow(1, status_rows::kBottom);
  s.Clear();
  console.DrawStatusRows(call, minutesLeft);
  s.SetWindow(1, status_rows::kLastCallRow);
  out.Line(Colour::kYellow, std::string(79, ' '));  // the caller's first row
  // The blank line above moved the cursor down.
  s.Locate(1, 1);
  s.ShowCursor(true);
}

}  // namespace kz
