// The kz-sched command: compile a schedule text into NFL.TXT, or list one.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace kz {

// What kz-sched shows for --help (and -h): its usage and the guide.
std::string SchedHelp();

// Runs kz-sched with its arguments, reporting on `out` and `err`; returns
// the exit status (0 done, 1 refused or failed, 2 bad usage).
int RunSched(const std::vector<std::string>& args, FILE* out, FILE* err);

}  // namespace kz
