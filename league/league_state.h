// LEAGUE.STA, what kz-league keeps between runs in the pool: on a board
// the week files it made and what the hub confirmed, on the hub the
// standings it sent each member.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "league/ftn_address.h"

namespace kz {

inline constexpr const char* kLeagueStateFile = "LEAGUE.STA";

// One file made for a peer: its sequence and the digest of what it says
// (for the hub's standings, an HMAC of that digest under the member's key).
struct SentFile {
  uint64_t sequence = 0;
  std::string digest;
  bool operator==(const SentFile&) const = default;
};

// The state of the pool's league work.
struct LeagueState {
  uint64_t sequence = 0;                // the last sequence given to a file made here
  std::map<int, SentFile> weeks;        // board: the latest file made of each week
  uint64_t standingsTaken = 0;          // board: the sequence of the standings taken in
  std::map<int, uint64_t> confirmed;    // board: week -> sequence the hub holds
  std::map<FtnAddress, SentFile> sent;  // hub: the latest standings made for each member
  bool operator==(const LeagueState&) const = default;
};

// The bytes of LEAGUE.STA for `state`.
std::string LeagueStateText(const LeagueState& state);

// LEAGUE.STA's bytes read back; throws LeagueError naming the line when a
// line does not read.
LeagueState ParseLeagueState(std::string_view bytes);

// LEAGUE.STA of the pool in the current directory (a fresh state when
// missing); throws LeagueError when it cannot be read.
LeagueState ReadLeagueState();

}  // namespace kz
