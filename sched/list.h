// Lists an NFL.TXT back as schedule text, as the door would read it.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "sched/compile.h"

namespace kz {

// A schedule file read back.
struct ScheduleListing {
  std::string text;                 // WEEK lines and games, one a line
  std::vector<SchedNote> warnings;  // by record number: what the door would stumble on
};

// Reads every record of the open file from where it stands.
ScheduleListing ListSchedule(FILE* file);

}  // namespace kz
