// The league's section of the standings page: every player of the league
// with their board, the weeks won in the league and the latest week's
// winners.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "bulletin/league_bulletin.h"

namespace kz {

// The league's name and lists, as the page shows them.
struct LeaguePageData {
  std::string league;  // LEAGUE.CFG's `league`
  LeagueLists lists;
};

// Writes the section's HTML to `out` a row at a time: a heading naming the
// league, then its latest week, its standings and its weeks won, every text
// escaped.
void WriteLeagueSection(const LeaguePageData& data,
                        const std::function<void(std::string_view)>& out);

}  // namespace kz
