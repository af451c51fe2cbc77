// The league's standings as the hub sends them to one member under that
// member's key: the three league lists, and which of the member's weeks
// the hub holds.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "league/ftn_address.h"
#include "league/league_files.h"

namespace kz {

// What the hub knows of the league, for one member.
struct StandingsFile {
  std::string league;
  FtnAddress hub;
  FtnAddress to;
  uint64_t sequence = 0;               // the hub's count of files made for this member
  std::map<int, uint64_t> confirmed;   // week -> the sequence of the member's week the hub holds
  std::vector<LeagueEntry> standings;  // LEAGUE.DAT's records
  std::vector<LeagueEntry> wins;       // LEAGUE.WIN's records
  LeagueWeek latest;                   // LEAGUE.WEK (week 0: the league scored none yet)
  bool operator==(const StandingsFile&) const;
};

// The standings file's text, authenticated under `key`.
std::string StandingsFileText(const StandingsFile& file, std::string_view key);

// The digest of what the file says, its sequence aside.
std::string StandingsContentDigest(const StandingsFile& file);

// The part of the file's text that holds the three lists: the same for
// every member, so that a hub makes it once for all of them.
std::string StandingsListsText(const StandingsFile& file);

// StandingsFileText and StandingsContentDigest with the lists' text made
// by StandingsListsText (the file's own lists are not read).
std::string StandingsFileText(const StandingsFile& file, std::string_view lists,
                              std::string_view key);
std::string StandingsContentDigest(const StandingsFile& file, std::string_view lists);

// The standings file whose text is `bytes`, once its tag proves it was
// made under `key`; throws LeagueError ("bad HMAC: wrong key or damaged",
// or "damaged: ...") otherwise.
StandingsFile ReadStandingsFile(std::string_view bytes, std::string_view key);

// The name a standings file travels under: kzl-to-ZONE.NET.NODE.POINT-sSEQUENCE.lst.
std::string StandingsFileName(const FtnAddress& to, uint64_t sequence);

}  // namespace kz
