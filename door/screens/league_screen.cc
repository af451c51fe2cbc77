/*
 * Shows a pool's league standings and settles whether the pool has a league at all. PoolLeague
 * reduces the league's configuration to a seat or to nothing, and LeagueScreen draws for the seat
 * it is handed. Standings and week are first copied out of their files, and both the table and the
 * caller's own line are then made from that one copy.
 */
#include "door/screens/league_screen.h"

#include <vector>

#include "common/pool_lock.h"
#include "common/text.h"
#include "door/call/call_setup.h"
#include "door/call/output.h"
#include "door/call/terminal.h"
#include "league/league_config.h"
#include "league/league_files.h"
#include "league/league_rows.h"

namespace kz {

namespace {

// The table has this many rows however short the standings are: with 3 entries, 7 rows come out
// blank.
constexpr size_t kRows = 10;

const std::string kRuleLine(76, '\xcd');

// The line naming the caller's place among `standings`, or saying there is none.
std::string OwnPlaceText(const std::vector<LeagueEntry>& standings, const std::string& name,
                         const std::string& board) {
  // places[i] belongs to standings[i], and equal scores share a place: two players with 45 behind
  // 50, 48 and 47 both stand 4th.
  std::vector<int> places = LeaguePlaces(standings);
  for (size_t i = 0; i < standings.size(); ++i) {
    // The name alone is not enough, as the same name can stand in the league for several boards.
    if (standings[i].name != name || standings[i].address != board) continue;
    // NumberText brings its own leading blank, so "With" and 45 join as "With 45".
    return "You Are in Place " + std::to_string(places[i]) + " of " +
           std::to_string(standings.size()) + " on " + board + " With" +
           NumberText(ScoreValue(standings[i].text)) + " Correct Picks";
  }
  return "You Have No Place in the League Standings Yet";
}

}  // namespace

std::optional<LeagueSeat> PoolLeague(const std::string& configPath) {
  try {
    std::optional<LeagueConfig> config = ReadLeagueConfig(configPath);
    if (!config) return std::nullopt;
    return LeagueSeat{config->league, config->address};
  } catch (const LeagueError&) {
    return std::nullopt;  // kz-league reports a LEAGUE.CFG it cannot use
  }
}

void LeagueScreen(Terminal& out, const CallSetup& call, const LeagueSeat& seat) {
  std::vector<LeagueEntry> standings;
  std::optional<LeagueWeek> week;
  {
    // Read before drawing: the lock is never held while the caller is asked.
    PoolLock lock;
    // Both reads share one lock, so a writer that takes it cannot change the week between them.
    standings = ReadLeagueStandings();
    week = ReadLeagueWeek();
  }
  const std::string board = AddressText(seat.board);
  out.NewScreen();
  out.Centred(Colour::kGreen, "THE DE DUVI LEAGUE   ----   " + seat.league);
  out.Centred(Colour::kBlue, std::string(40, '\xfe'));
  out.Centred(Colour::kMagenta,
              "League Standings" + (week ? " After Week" + NumberText(week->week) : ""));
  out.Centred(Colour::kBlue, kRuleLine);
  out.Line(Colour::kWhite, kLeagueStandingsHeading);
  out.Centred(Colour::kBlue, kRuleLine);
  out.Line();
  std::vector<int> places = LeaguePlaces(standings);
  for (size_t i = 0; i < kRows; ++i) {
    // Past the end of the standings neither vector may be indexed; place 0 with an empty entry
    // gives a blank row instead.
    bool listed = i < standings.size();
    out.Line(i % 2 == 0 ? Colour::kGreen : Colour::kWhite,
             LeagueStandingsRow(listed ? places[i] : 0, listed ? standings[i] : LeagueEntry{}));
  }
  out.Line();
  out.Centred(Colour::kYellow, OwnPlaceText(standings, call.storedName, board));
  out.Centred(Colour::kBlue, kRuleLine);
  out.Ask(Colour::kMagenta, "Hit Return", Align::kCentre);
}

}  // namespace kz
