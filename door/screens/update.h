// The caller's results entry as the weekly update (common/week_update.h)
// takes it.
#pragma once

#include <string>

#include "common/calendar.h"
#include "common/week_update.h"
#include "door/call/player_state.h"

namespace kz {

// The results the caller entered on the pick screen for their week
// `player` (one per game listed), entered by `callerName` at `now`, the
// sysop's computer playing when `computerPlays`.
EnteredResults CallerResults(const PlayerState& player, const std::string& callerName,
                             bool computerPlays, const DateTime& now);

}  // namespace kz
