// The files of LEAGUE.OUT handed to the mailer: each listed in its peer's
// flow file, a file that a newer one of the same week (or standings)
// superseded before the mailer took it taken out again.
#pragma once

#include <ostream>

#include "league/league_config.h"
#include "league/league_state.h"

namespace kz {

// Lists every current file of LEAGUE.OUT in its peer's flow file (the hub
// for a week file, the member for standings) and takes out, and deletes,
// the superseded ones; a peer whose busy flag is up keeps its files for
// the next run (said on `out`). Returns how many peers were busy.
int AttachOutFiles(const LeagueConfig& config, const LeagueState& state, std::ostream& out);

}  // namespace kz
