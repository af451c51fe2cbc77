// Taking in what the mailer brought: on the hub its members' weeks, on a
// board the hub's standings. Every file either changes the pool as one
// journalled step, is one the pool holds already (nothing changes), or is
// refused and moved aside.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <utility>

#include "common/calendar.h"
#include "league/ftn_address.h"
#include "league/league_config.h"
#include "league/league_state.h"

namespace kz {

// The name of a member's week in the hub's LEAGUE.WKS:
// LEAGUE.WKS/ZONE.NET.NODE.POINT-wWEEK.lwk.
std::string StoredWeekName(const FtnAddress& board, int week);

// The board and week a name StoredWeekName made stands for (its name in
// the folder, without the folder); nullopt for any other name.
std::optional<std::pair<FtnAddress, int>> StoredWeekOf(const std::string& name);

// On the hub: every member's week file in the inbound checked (its key, its
// league, its schedule of the week against this pool's NFL.TXT, its
// sequence against the one held) and taken into LEAGUE.WKS, replacing an
// older one of the same week. Returns how many were taken in.
int ImportWeeks(const LeagueConfig& config, const DateTime& now, std::ostream& out);

// On a board: every standings file from the hub in the inbound checked (its
// key, league, hub, board and a sequence newer than the one taken) and the
// newest taken in as LEAGUE.DAT, LEAGUE.WIN and LEAGUE.WEK, with what the
// hub confirms noted in `state` (and LEAGUE.STA). Returns how many were
// taken in.
int ImportStandings(const LeagueConfig& config, LeagueState& state, const DateTime& now,
                    std::ostream& out);

}  // namespace kz
