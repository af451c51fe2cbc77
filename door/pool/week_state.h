// The pool's week state as the door loads it at start-up.
#pragma once

#include "common/calendar.h"
#include "common/config.h"

namespace kz {

// The pool's week from WEEK.NOW; when it is missing, creates it (and the
// week's empty picks file) for the configured first week in door hours at
// `now`, else for the door's week `week`, and returns that.
int InitWeekState(const Config& config, const DateTime& now, int week);

}  // namespace kz
