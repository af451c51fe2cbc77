// The pool's week state as the door loads it at start-up.
#pragma once

#include "common/week_files.h"
#include "door/call/door.h"

namespace kz {

// Loads currentWeek from WEEK.NOW, or creates WEEK.NOW (and the week's empty
// picks file) when it is missing.
void InitWeekState(Door& d);

}  // namespace kz
