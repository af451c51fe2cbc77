// kz-pool enter: the due week's results, scored as the door's results entry
// scores them.
#pragma once

#include <string>

#include "admin/pool_command.h"

namespace kz {

// Scores the current week with `results` (ParseResults) when it is due as
// the door sees it, under the pool's lock: the next week's picks file
// emptied as the results offer empties it, then the log block with the
// sysop's name from the configuration, the computer's picks, the files and
// WEEK.NOW moved on, as one journalled change. Refuses a week that is not
// due or not in NFL.TXT. Returns the exit status (0).
int EnterResults(const PoolCommand& c, const std::string& results);

}  // namespace kz
