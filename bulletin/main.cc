// KZ-BULL: writes the pool's ASCII and ANSI bulletins.
// Usage: kz-bull CONFIG-FILE   (run in the pool's directory)
#include <signal.h>

#include <chrono>
#include <thread>

#include "bulletin/run.h"
#include "common/program_info.h"
#include "common/text.h"

namespace {

constexpr char kHelp[] =
    "Usage: kz-bull CONFIG-FILE\n"
    "Writes the pool's bulletins for the board to show: last week's winners,\n"
    "the standings and the top weekly winners, in plain ASCII and in ANSI\n"
    "colour, to the two paths on lines 5 and 6 of the configuration file.\n"
    "Run it in the pool directory after kz-maint, from cron or a board event.\n"
    "Setting up: docs/boards.md (installed in share/kz-zuzu) and the README.\n";

}  // namespace

int main(int argc, char** argv) {
  if (kz::ShowProgramInfo(argc, argv, "kz-bull", kHelp)) return 0;
  // The screen may be a pipe that nobody reads (a BBS event): the bulletins
  // are still made.
  signal(SIGPIPE, SIG_IGN);
  kz::AnsiConsole screen;
  kz::BullHost host{screen, kz::LocalNow, [](double seconds) {
                      std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
                    }};
  int status = kz::RunBulletin(kz::JoinArgs({argv + (argc > 0 ? 1 : 0), argv + argc}), host);
  screen.Write("\x1b[0m");  // the shell gets the terminal's own colours back
  screen.Flush();
  return status;
}
