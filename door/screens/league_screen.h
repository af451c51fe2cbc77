// The league's screen of a league pool: the league's top ten, and the
// caller's own place and board.
#pragma once

#include <optional>
#include <string>

#include "league/ftn_address.h"

namespace kz {

struct CallSetup;
class Terminal;

// The league a pool plays in, as the door shows it.
struct LeagueSeat {
  std::string league;  // LEAGUE.CFG's `league`
  FtnAddress board;    // this board's address, the caller's board
};

// The pool's league: nullopt when no LEAGUE.CFG that can be used stands
// beside the configuration at `configPath` (the menu then offers nothing
// more than in a pool of no league).
std::optional<LeagueSeat> PoolLeague(const std::string& configPath);

// Draws the league's screen for the caller of `call` on `seat`'s board
// from LEAGUE.DAT and waits for Return.
void LeagueScreen(Terminal& out, const CallSetup& call, const LeagueSeat& seat);

}  // namespace kz
