/*
 * Presents a start-up warning in one pass over the sysop's screen, the bell and the error log,
 * ending in a guarded wait; a warning without lines returns before the screen is touched.
 */
#include "door/call/startup_warning.h"

#include "door/call/call_clock.h"
#include "door/call/error_trap.h"
#include "door/call/terminal.h"
#include "door/platform/host.h"
#include "door/platform/local_screen.h"

namespace kz {

void ShowStartUpWarning(LocalScreen& screen, Host& host, const CallClock& clock, CallGuards& guards,
                        const StartUpWarning& warning) {
  if (warning.lines.empty()) {
    if (!warning.logged.empty()) LogProblem(clock, warning.logged);
    return;
  }
  screen.Clear();
  for (int i = 0; i < warning.bells; ++i) host.Bell();
  for (const std::string& line : warning.lines) {
    screen.Write(line);
    screen.NewLine();
  }
  // Logged ahead of the wait, so the note is written even if the wait does not return.
  if (!warning.logged.empty()) LogProblem(clock, warning.logged);
  guards.Wait(warning.pauseSeconds);
}

}  // namespace kz
