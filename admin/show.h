// kz-pool show: one week of the season as the pool's files hold it.
#pragma once

#include <optional>

#include "admin/pool_command.h"

namespace kz {

// Prints week `asked` (default: the last scored week, or the current week
// when none is scored): its games with the results from the log's first
// block (or "not scored"), every player's picks and score, and the week's
// winners. Reads under the pool's lock; writes nothing. Returns 0.
int ShowWeek(const PoolCommand& c, std::optional<int> asked);

}  // namespace kz
