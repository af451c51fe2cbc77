// kz-pool correct: a scored week's results replaced, and the season scored
// again from its start so that every file is as if the right results had
// been entered at the time.
#pragma once

#include <string>

#include "admin/pool_command.h"

namespace kz {

// Under the pool's lock: replays the season with week `week`'s results
// replaced by `results` (ParseResults) and prints each player whose total
// or weeks won change and each week whose winners change; then, unless a
// dry run, writes in one journalled change every season file that differs
// from the replay, the first log block's result lines rewritten in place
// and a record of the correction appended (no "*WEEK*" in it). Prints that
// there is nothing to change when the files agree already. Refuses a week
// that is not scored and a season whose backups or log blocks are missing.
// Returns 0.
int CorrectWeek(const PoolCommand& c, int week, const std::string& results);

}  // namespace kz
