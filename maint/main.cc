// kz-maint CONFIG: the pool's daily maintenance run.
#include <signal.h>

#include <string>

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
  kz::AnsiConsole console(stdout);
  return kz::RunMaintenance(cmdTail, console);
}
