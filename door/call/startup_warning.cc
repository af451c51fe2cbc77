#include "door/call/startup_warning.h"

#include "door/call/door.h"
#include "door/call/error_trap.h"
#include "door/call/input.h"
#include "door/platform/host.h"
#include "door/platform/local_screen.h"

namespace kz {

void ShowStartUpWarning(Door& d, const StartUpWarning& warning) {
  if (warning.lines.empty()) {
    if (!warning.logged.empty()) LogProblem(d.clock, warning.logged);
    return;
  }
  d.screen.Clear();
  for (int i = 0; i < warning.bells; ++i) d.host.Bell();
  for (const std::string& line : warning.lines) {
    d.screen.Write(line);
    d.screen.NewLine();
  }
  if (!warning.logged.empty()) LogProblem(d.clock, warning.logged);
  d.guards.Wait(warning.pauseSeconds);
}

}  // namespace kz
