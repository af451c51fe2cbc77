// The mailer's inbound as kz-league reads it: the league's files among
// whatever else the mailer received, and what becomes of each.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "common/calendar.h"

namespace kz {

// The two kinds of league file a mailer brings in.
enum class InboundKind {
  kWeek,       // a board's week, for the hub (kzl-*.lwk)
  kStandings,  // the hub's standings, for a board (kzl-*.lst)
};

// The largest league file read; a larger one is refused unread.
inline constexpr size_t kMaxLeagueFileBytes = size_t{64} << 20;

// One league file waiting in the inbound.
struct InboundFile {
  std::string path;       // in the inbound folder
  std::string name;       // its name there
  uint64_t sequence = 0;  // the sequence its name gives, for the order of import
};

// The plain files of `kind` in `inbound` (kz-league's names, any case),
// lowest sequence first; everything else (mail, the mailer's temporary and
// partial files) is left alone. Throws LeagueError when the folder cannot
// be read.
std::vector<InboundFile> ListInbound(const std::string& inbound, InboundKind kind);

// The file's bytes; throws LeagueError ("larger than ...", or why it cannot
// be read) for the caller to refuse it.
std::string ReadInbound(const InboundFile& file);

// Refuses the file: moves it into the pool's LEAGUE.BAD (under a name not
// taken there; never deleted), notes "refused PATH: WHY; moved to ..." in
// the pool's error log and on `out`.
void RefuseInbound(const InboundFile& file, const std::string& why, const DateTime& now,
                   std::ostream& out);

// Removes an inbound file whose contents the pool now holds (or held
// already). Throws LeagueError when it cannot.
void RemoveInbound(const InboundFile& file);

}  // namespace kz
