// kz-pool [--dry-run] CONFIG COMMAND ...: the sysop's command for results,
// corrections and the pool's chores.
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <iostream>
#include <string>
#include <vector>

#include "admin/pool_command.h"
#include "common/calendar.h"
#include "common/program_info.h"

namespace {

// Turns the process's arguments, clock and output streams into one call of RunPoolCommand, whose
// return value becomes the exit status. The time and the seed are read here and passed down, so
// the commands themselves also run with a fixed time and seed.
constexpr char kAbout[] =
    "The sysop's command for the pool, run in the pool directory: shows a week,\n"
    "enters the due week's results as the door's results entry does, corrects a\n"
    "scored week's results and scores the season again, renames or removes a\n"
    "caller, and moves a finished season into SEASON-NAME/. RESULTS is one\n"
    "character per game in game order (1 visitor, 2 home, 0 tie), like 1201, or\n"
    "a file with one team name (or tie) a line. --dry-run shows what a\n"
    "correction changes and writes nothing.\n"
    "Setting up: docs/boards.md (installed in share/kz-zuzu) and the README.\n";

}  // namespace

int main(int argc, char** argv) {
  if (kz::ShowProgramInfo(argc, argv, "kz-pool", std::string(kz::kPoolUsage) + kAbout)) return 0;
  // A closed output pipe must not stop a change half reported.
  signal(SIGPIPE, SIG_IGN);
  // Past a file-size limit a write fails and is reported like a full disk:
  // the journal puts the pool back.
  signal(SIGXFSZ, SIG_IGN);
  timespec ts;
  clock_gettime(CLOCK_REALTIME, &ts);
  unsigned seed = static_cast<unsigned>(ts.tv_nsec ^ ts.tv_sec ^ getpid());
  std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  return kz::RunPoolCommand(args, kz::LocalNow(), seed, std::cout, std::cerr);
}
