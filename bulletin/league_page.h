// The league's section of the standings page: every player of the league
// with their board, the weeks won in the league and the latest week's
// winners.
#pragma once

#include <string>
#include <string_view>

#include "bulletin/league_bulletin.h"

namespace kz {

// The league's name and lists, as the page shows them.
struct LeaguePageData {
  std::string league;  // LEAGUE.CFG's `league`
  LeagueLists lists;
};

// The section's HTML: a heading naming the league, then its standings, its
// weeks won and its latest week, every text escaped.
std::string LeagueSection(const LeaguePageData& data);

}  // namespace kz
