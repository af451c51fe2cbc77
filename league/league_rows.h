// The rows of the league's lists, laid out alike in the league bulletins
// and on the door's league screen: a place, a name, a board and a count.
#pragma once

#include <string>
#include <vector>

#include "league/league_files.h"

namespace kz {

// The heading over LeagueStandingsRow's columns.
inline constexpr const char* kLeagueStandingsHeading =
    "        NAME                     BOARD          CORRECT PICKS";

// The heading over LeagueWinsRow's columns.
inline constexpr const char* kLeagueWinsHeading =
    "        NAME                     BOARD                 WEEKS WON";

// Each player's place in standings sorted highest first: 1 and one more
// than the number of players with a higher total, so equal totals share it.
std::vector<int> LeaguePlaces(const std::vector<LeagueEntry>& standings);

// One player of the standings: 4 blanks, the place in 2 columns and ". ",
// the name cut or filled to 22 columns, 3 blanks, the board in 18, the
// total after 2 blanks in 6; place 0 gives a blank row of that width.
std::string LeagueStandingsRow(int place, const LeagueEntry& entry);

// One player of the weeks won: 8 blanks, the name in 22 columns, 3 blanks,
// the board in 18, 8 blanks and the count in 6 (an empty entry: blanks).
std::string LeagueWinsRow(const LeagueEntry& entry);

}  // namespace kz
