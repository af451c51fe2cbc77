// A board's week for the league: what its pool scored that week (results,
// and every player's name and picks), sent to the hub under the board's key.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/records.h"
#include "league/ftn_address.h"

namespace kz {

// One board's week.
struct WeekFile {
  std::string league;
  FtnAddress board;
  int week = 0;
  uint64_t sequence = 0;      // the board's count of week files made, this one's
  std::string schedule;       // ScheduleDigest of the week's games
  std::string results;        // the board's results, one "1", "2" or "0" per game
  std::vector<Pair> players;  // name and picks, in the order of WEEKn.BAK
  bool operator==(const WeekFile&) const = default;
};

// The week file's text, authenticated under `key`.
std::string WeekFileText(const WeekFile& file, std::string_view key);

// The digest of what the week says, its sequence aside: two files of the
// same week with the same digest carry the same week.
std::string WeekContentDigest(const WeekFile& file);

// The board a week file says it comes from, read before it is trusted (to
// pick the key); nullopt when it names none.
std::optional<FtnAddress> ClaimedBoard(std::string_view bytes);

// The week file whose text is `bytes`, once its tag proves it was made
// under `key`. Throws LeagueError ("bad HMAC: wrong key or damaged", or
// "damaged: ...") otherwise. Names are made safe for the pool's records.
WeekFile ReadWeekFile(std::string_view bytes, std::string_view key);

// A week file the pool took in before (its tag was checked then), read
// back; throws LeagueError "damaged: ..." when it does not read.
WeekFile ReadStoredWeekFile(std::string_view bytes);

// The league, board, week and sequence of a week file from its first
// lines (`bytes` may be its start alone; no players read); throws
// LeagueError "damaged: ..." when they do not read.
WeekFile ReadWeekHeader(std::string_view bytes);

// The name a week file travels under: kzl-ZONE.NET.NODE.POINT-wWEEK-sSEQUENCE.lwk.
std::string WeekFileName(const FtnAddress& board, int week, uint64_t sequence);

}  // namespace kz
