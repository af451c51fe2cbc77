// KZ-BULL: writes the pool's ASCII and ANSI bulletins.
// Usage: kz-bull CONFIG-FILE   (run in the pool's directory)
#include <signal.h>

#include <chrono>
#include <cstdio>
#include <thread>

#include "bulletin/run.h"
#include "common/heap.h"
#include "common/program_info.h"
#include "common/season_replay.h"
#include "common/text.h"

namespace {

constexpr char kAbout[] =
    "Writes the pool's bulletins for the board to show: last week's winners,\n"
    "the standings and the top weekly winners, in plain ASCII and in ANSI\n"
    "colour, to the two paths on lines 5 and 6 of the configuration file.\n"
    "Run it in the pool directory after kz-maint, from cron or a board event.\n"
    "--charset=utf8 writes both bulletins in UTF-8 for boards whose callers\n"
    "use UTF-8 terminals; --html also writes the standings as a web page.\n"
    "Setting up: docs/boards.md (installed in share/kz-zuzu) and the README.\n";

}  // namespace

int main(int argc, char** argv) {
  if (kz::ShowProgramInfo(argc, argv, "kz-bull", std::string(kz::kBullUsage) + kAbout)) return 0;
  // The screen may be a pipe that nobody reads (a BBS event): the bulletins
  // are still made.
  signal(SIGPIPE, SIG_IGN);
  // Past a file-size limit a write fails and is reported like a full disk.
  signal(SIGXFSZ, SIG_IGN);
  // The page walks the whole season, a week at a time.
  kz::ShareOneHeap();
  kz::AnsiConsole screen;
  kz::BullHost host{screen, kz::LocalNow, [](double seconds) {
                      std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
                    }};
  kz::BullCommandLine line = kz::ParseBullCommandLine({argv + (argc > 0 ? 1 : 0), argv + argc});
  if (!line.error.empty()) {
    // Refused before anything is opened; kz-bull always exits 0.
    kz::ShowUsageError("kz-bull", line.error, kz::kBullUsage);
    return 0;
  }
  int status = kz::RunBulletin(line.commandTail, host, line.options);
  screen.Write("\x1b[0m");  // the shell gets the terminal's own colours back
  screen.Flush();
  return status;
}
