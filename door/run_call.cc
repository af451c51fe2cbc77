#include "door/run_call.h"

#include "common/pool_lock.h"
#include "door/call/door.h"
#include "door/call/error_trap.h"
#include "door/call/output.h"
#include "door/call/startup.h"
#include "door/platform/host.h"
#include "door/platform/line.h"
#include "door/platform/local_screen.h"
#include "door/screens/intro.h"
#include "door/screens/screen_context.h"
#include "door/screens/screen_loop.h"

namespace kz {

int RunCall(Host& host, const std::vector<std::string>& args) {
  return RunDoorCall(host, ParseDoorOptions(args, ""));
}

int RunDoorCall(Host& host, const DoorOptions& options) {
  LocalScreen screen;
  Door d(host, screen);
  // Told on the sysop's screen only: the caller just sees a short wait.
  PoolWaitNotice notice([&d] {
    d.console.Screen().Write(kPoolWaitText);
    d.console.Screen().NewLine();
    Refresh(d.caller, d.console);
  });
  RunGuarded(d, [&](Door& door) {
    // A refused command line ends the run before anything is opened; the
    // sysop finds why in the error log.
    if (!options.error.empty()) {
      LogProblem(door.clock, "kz-zuzu: " + options.error);
      return;
    }
    if (StartUp(door, options) == StartOutcome::kEnd) return;
    Screen first = IntroScreens(door);
    RunScreens(ScreensOf(door), door.call.farewellLine, door.caller, first);
  });
  d.caller.Get().Close();
  Refresh(d.caller, d.console);
  host.Restore();
  return 0;
}

}  // namespace kz
