// The hub's part: the league merged from the weeks held and the standings
// sent to every member.
#pragma once

#include <map>
#include <ostream>

#include "league/ftn_address.h"
#include "league/league_config.h"
#include "league/league_state.h"
#include "league/merge.h"

namespace kz {

// Every member week LEAGUE.WKS holds, with its sequence (files of other
// names, and of boards no longer members, are passed over).
std::map<FtnAddress, std::map<int, uint64_t>> HeldWeeks(const LeagueConfig& config);

// Merges the league from the hub's scored weeks (from `firstWeek` on) and
// LEAGUE.WKS, writes LEAGUE.DAT, LEAGUE.WIN, LEAGUE.WEK and the report
// LEAGUE.RPT where they change (one journalled step), and says the
// report on `out`. Returns the merge.
MergeResult MergeHub(const LeagueConfig& config, int firstWeek, std::ostream& out);

// Makes, in LEAGUE.OUT, the standings file of every member whose standings
// (or weeks confirmed) changed since the last one made for it; each file
// and LEAGUE.STA are one journalled step. Returns how many were made.
int MakeStandingsFiles(const LeagueConfig& config, const MergeResult& merge, LeagueState& state,
                       std::ostream& out);

}  // namespace kz
