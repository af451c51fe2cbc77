// A board's part: a week file for the hub of every week its pool scored
// that the hub does not hold as it stands now.
#pragma once

#include <ostream>

#include "league/league_config.h"
#include "league/league_state.h"

namespace kz {

// For each scored week from `firstWeek` on: a new week file (the next
// sequence) when the week was never sent or has changed since (a
// correction, a rename); the same file again when the hub has not
// confirmed it and the mailer has taken it from LEAGUE.OUT; nothing when
// the hub holds it. Each file and LEAGUE.STA are one journalled step.
// Returns how many files were made.
int ExportWeeks(const LeagueConfig& config, int firstWeek, LeagueState& state, std::ostream& out);

}  // namespace kz
