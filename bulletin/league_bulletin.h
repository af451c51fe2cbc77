// The league's bulletins: the league's top ten, the players with the most
// weeks won in the league and the latest week's winners, laid out and
// coloured as the pool's own bulletins are.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bulletin/ansi_bulletin.h"
#include "league/league_files.h"

namespace kz {

// The league's lists as the pool keeps them.
struct LeagueLists {
  std::vector<LeagueEntry> standings;  // LEAGUE.DAT, highest first
  std::vector<LeagueEntry> wins;       // LEAGUE.WIN, most weeks won first
  std::optional<LeagueWeek> week;      // LEAGUE.WEK, the latest week scored
};

// Reads the league's lists of the pool in the current directory; a missing
// file or a damaged record ends its list there, never an error.
LeagueLists LoadLeagueLists();

// The league bulletin's 27 lines with their colours: the title with the
// league's name, the top ten, the four players with the most weeks won,
// the latest week's winners and the count of players and boards.
std::vector<ColouredLine> LeagueBulletinLines(std::string_view league, const LeagueLists& lists);

// The ASCII bulletin's bytes of `lines`: their texts, each ended by CR LF.
std::string PlainText(const std::vector<ColouredLine>& lines);

}  // namespace kz
