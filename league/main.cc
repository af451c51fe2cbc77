// kz-league CONFIG: the pool's part in a league of boards, run from the
// daily event after kz-maint.
#include <signal.h>

#include <iostream>
#include <string>
#include <vector>

#include "common/calendar.h"
#include "common/program_info.h"
#include "league/run.h"

namespace {

constexpr char kAbout[] =
    "The pool's part in a league of boards, with LEAGUE.CFG beside the pool's\n"
    "configuration. Takes in what the mailer brought, then on a board makes a\n"
    "week file for the hub of every scored week the hub does not hold, and on\n"
    "the hub merges the league into LEAGUE.DAT, LEAGUE.WIN, LEAGUE.WEK and the\n"
    "report LEAGUE.RPT and makes every member its standings; the files go out\n"
    "as file attaches in the mailer's outbound. Safe to run at any time.\n"
    "Setting up: docs/boards.md (installed in share/kz-zuzu) and the README.\n";

}  // namespace

int main(int argc, char** argv) {
  if (kz::ShowProgramInfo(argc, argv, "kz-league", std::string(kz::kLeagueUsage) + kAbout))
    return 0;
  // A closed output pipe must not stop a change half made.
  signal(SIGPIPE, SIG_IGN);
  // Past a file-size limit a write fails and is reported like a full disk.
  signal(SIGXFSZ, SIG_IGN);
  std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  return kz::RunLeague(args, kz::LocalNow(), std::cout, std::cerr);
}
