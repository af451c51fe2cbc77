// KZ-BULL: writes the pool's ASCII and ANSI bulletins.
// Usage: kz-bull CONFIG-FILE   (run in the pool's directory)
#include <signal.h>

#include <chrono>
#include <thread>

#include "bulletin/run.h"

int main(int argc, char** argv) {
  // The screen may be a pipe that nobody reads (a BBS event): the bulletins
  // are still made.
  signal(SIGPIPE, SIG_IGN);
  kz::AnsiConsole screen;
  kz::BullHost host{screen, kz::LocalNow, [](double seconds) {
                      std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
                    }};
  int status = kz::RunBulletin(kz::CommandTail(argc, argv), host);
  screen.Write("\x1b[0m");  // the shell gets the terminal's own colours back
  screen.Flush();
  return status;
}
