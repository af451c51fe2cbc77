// kz-sched: turns a sysop's schedule text into the season file NFL.TXT, or
// lists an NFL.TXT back as text.
#include <signal.h>

#include <cstdio>
#include <string>
#include <vector>

#include "common/program_info.h"
#include "sched/cli.h"

int main(int argc, char** argv) {
  if (kz::ShowProgramInfo(argc, argv, "kz-sched", kz::SchedHelp())) return 0;
  // Past a file-size limit the write of NFL.TXT fails and is reported.
  signal(SIGXFSZ, SIG_IGN);
  return kz::RunSched(std::vector<std::string>(argv + 1, argv + argc), stdout, stderr);
}
