// What KZ-BULL and KZ-MAINT need from outside for one run: the screen, the
// clock and a way to pause.
#pragma once

#include <functional>

#include "common/calendar.h"
#include "common/console.h"

namespace kz {

// The programs sleep; tests give a pause that only notes its length, so no
// run under test waits.
struct ConsoleHost {
  AnsiConsole& screen;                        // where the run draws
  std::function<DateTime()> now;              // the local date and time
  std::function<void(double seconds)> pause;  // waits, or only notes the wait
};

}  // namespace kz
