// One run of kz-league in the pool directory: what the mailer brought
// taken in, then the board's weeks sent or the hub's merge and standings,
// all under the pool's lock.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "common/calendar.h"
#include "common/pool_lock.h"

namespace kz {

// The usage line of kz-league.
inline constexpr char kLeagueUsage[] = "Usage: kz-league CONFIG-FILE\n";

// Runs `kz-league CONFIG` (`args` without the program's name) in the
// current directory at `now`: 0 when it did its work or had none to do, 1
// with one line on `err` when it refused (no or a bad LEAGUE.CFG, a pool
// or mailer folder it cannot use, the pool's lock kept past
// `lockWaitSeconds`), 2 with a line and the usage for a bad command line. What it did
// goes to `out`, a line each.
int RunLeague(const std::vector<std::string>& args, const DateTime& now, std::ostream& out,
              std::ostream& err, double lockWaitSeconds = kPoolLockWaitSeconds);

}  // namespace kz
