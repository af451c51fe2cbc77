// kz-maint CONFIG: the pool's daily maintenance run.
#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "common/calendar.h"
#include "common/console.h"
#include "maint/maint.h"

int main(int argc, char** argv) {
  // A closed output pipe must not stop the run before WEEK.NOW is written.
  signal(SIGPIPE, SIG_IGN);
  std::string cmdTail;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) cmdTail += ' ';
    cmdTail += argv[i];
  }
  const double scale = kz::PauseScale(std::getenv(kz::kPauseScaleVariable));
  kz::AnsiConsole screen(stdout);
  kz::MaintHost host{screen, kz::LocalNow, [scale](double seconds) {
                       std::this_thread::sleep_for(std::chrono::duration<double>(seconds * scale));
                     }};
  return kz::RunMaintenance(cmdTail, host);
}
