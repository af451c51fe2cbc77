// LEAGUE.CFG, beside the pool's configuration: the pool's place in a league
// of boards that trade their weeks through a hub by their mailer.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "league/ftn_address.h"

namespace kz {

// The league configuration's file name, in the folder of the pool's one.
inline constexpr const char* kLeagueConfigFile = "LEAGUE.CFG";

// The shortest key accepted: an HMAC key of fewer characters is guessable.
inline constexpr size_t kMinKeyLength = 16;

// Why the league's work was refused: one line for the sysop (never holding
// a key).
struct LeagueError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// One board of the league as the hub knows it.
struct LeagueMember {
  FtnAddress address;
  std::string key;  // the secret this board shares with the hub
};

// The settings of LEAGUE.CFG, every one checked.
struct LeagueConfig {
  std::string league;    // `league`: the league's short name (letters, digits, - and _)
  FtnAddress address;    // `address`: this board
  FtnAddress hub;        // `hub`: the hub; equal to `address` on the hub itself
  std::string outbound;  // `outbound`: the mailer's outbound folder for this board's zone
  std::string inbound;   // `inbound`: the mailer's secure inbound folder
  std::string key;       // `key`: on a board, the secret shared with the hub; empty on the hub
  std::vector<LeagueMember> members;  // `member = ADDRESS KEY` lines: on the hub, every board
  std::string asciiBulletin;          // `ascii_bulletin`: the league's ASCII bulletin's path
  std::string ansiBulletin;           // `ansi_bulletin`: the league's ANSI bulletin's path

  // True on the hub (it names itself as hub).
  bool IsHub() const { return address == hub; }

  // The key shared with the board at `peer` (the hub on a board, a member
  // on the hub); nullopt when `peer` is not one this board trades with.
  std::optional<std::string> KeyFor(const FtnAddress& peer) const;
};

// Reads the settings from LEAGUE.CFG's bytes (`key = value` lines, blank
// lines and lines starting with `#` skipped); throws LeagueError naming the
// line of the first bad value, or the missing key.
LeagueConfig ParseLeagueConfig(std::string_view bytes);

// The path of LEAGUE.CFG beside the pool configuration at `poolConfig`
// (found whatever the case of its name; nullopt when there is none).
std::optional<std::string> FindLeagueConfig(std::string_view poolConfig);

// The pool's league settings: nullopt when no LEAGUE.CFG stands beside
// `poolConfig` (the pool is in no league). Throws LeagueError when it
// cannot be read, is not a plain file, may be read or changed by others
// than its owner (it holds keys), or holds a bad value.
std::optional<LeagueConfig> ReadLeagueConfig(std::string_view poolConfig);

}  // namespace kz
