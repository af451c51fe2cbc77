// Tests only: a door set up as start-up leaves it for a remote ANSI caller,
// on a fake host, with a way to run a screen as a whole call would.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "door/call/door.h"
#include "door/call/setup_reading.h"
#include "door/platform/fake_host.h"
#include "door/platform/local_screen.h"

namespace kz {

// One call's door with its fake host and screen.
struct TestCall {
  FakeHost host;            // the script and what was sent
  LocalScreen screen;       // the sysop's screen
  Door door{host, screen};  // the call under test

  // Caller "JOHN SMITH", sysop "FRED C SMITH", bbs "THE DEN", ANSI on, 60
  // minutes from the fake start, time checks on, the fake line open.
  TestCall();

  // Runs fn(door) under the call's error handling; true when the call
  // ended (a RunTimeError goes through ErrorTrap first, an ordinary end
  // closes the line), false when fn returned with the call going on.
  bool Run(const std::function<void(Door&)>& fn);
};

// Takes the drop file `dropFile` into `d`'s call as start-up does, with a
// configuration naming it: its stage shown (the warning, then the fault
// thrown), then the setup (the configuration's settings too) taken. The
// pool's week state is not touched.
void TakeDropFile(Door& d, const SetupFile& dropFile);

// A week of unnamed games picked as `digits` says ("1201"), for the tests
// that store or score picks without a schedule.
std::vector<WeekGame> PickedGames(std::string_view digits);

}  // namespace kz
