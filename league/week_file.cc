/*
 * Turns one board's week into authenticated text and back, with readers that ask for different
 * amounts of proof. ClaimedBoard reads just far enough to name the sender. ReadWeekFile checks the
 * tag and then hands the same bytes to ReadStoredWeekFile, which needs an hmac line but does not
 * check its tag. ReadHeader must take its lines in the order Body writes them.
 */
#include "league/week_file.h"

#include "common/errors.h"
#include "common/text.h"
#include "league/digest.h"
#include "league/league_config.h"
#include "league/signed_text.h"

namespace kz {

namespace {

constexpr char kWeekHeader[] = "KZ-LEAGUE WEEK";

std::string Body(const WeekFile& f, uint64_t sequence) {
  std::string s = std::string(kWeekHeader) + "\r\n";
  s += "league " + f.league + "\r\n";
  s += "board " + AddressText(f.board) + "\r\n";
  s += "week " + std::to_string(f.week) + "\r\n";
  s += "sequence " + std::to_string(sequence) + "\r\n";
  s += "schedule " + f.schedule + "\r\n";
  s += "results " + f.results + "\r\n";
  s += "players " + std::to_string(f.players.size()) + "\r\n";
  for (const auto& p : f.players) s += QuotedRecord(SafeName(p.name), SafeName(p.text));
  return s;
}

// Empty results pass too, as they hold no character outside the set.
bool IsResults(std::string_view s) { return s.find_first_not_of("012") == std::string_view::npos; }

}  // namespace

std::string WeekFileText(const WeekFile& file, std::string_view key) {
  return SignedText(Body(file, file.sequence), key);
}

// The sequence is written as 0, so a week made again as sequence 5 after 4 keeps its digest if
// nothing else changed.
std::string WeekContentDigest(const WeekFile& file) { return Sha256Hex(Body(file, 0)); }

std::optional<FtnAddress> ClaimedBoard(std::string_view bytes) {
  auto parts = SplitSigned(bytes);
  try {
    // Falls back to all the bytes when there is no hmac line, since only the first three lines are
    // read here.
    FieldReader r(parts ? parts->body : bytes);
    if (r.Line() != kWeekHeader) return std::nullopt;
    r.Field("league");
    return ParseFtnAddress(r.Field("board"));
  } catch (const LeagueError&) {
    return std::nullopt;
  }
}

WeekFile ReadWeekFile(std::string_view bytes, std::string_view key) {
  auto parts = SplitSigned(bytes);
  if (!parts || !HmacMatches(key, parts->body, parts->tag))
    throw LeagueError("bad HMAC: wrong key or damaged");
  return ReadStoredWeekFile(bytes);
}

namespace {

// Reads the header's lines up to the sequence into `f`.
void ReadHeader(FieldReader& r, WeekFile& f) {
  if (r.Line() != kWeekHeader) throw LeagueError("damaged: not a league week file");
  f.league = r.Field("league");
  auto board = ParseFtnAddress(r.Field("board"));
  if (!board) throw LeagueError("damaged: its board is not an address");
  f.board = *board;
  f.week = static_cast<int>(r.Number("week", 32767));
  f.sequence = r.Number("sequence", UINT64_MAX);
}

}  // namespace

// The bytes must reach the end of the sequence line: "sequence 12" cut one character short would
// read as 1. Schedule, results and players stay empty.
WeekFile ReadWeekHeader(std::string_view bytes) {
  FieldReader r(bytes);
  WeekFile f;
  ReadHeader(r, f);
  return f;
}

WeekFile ReadStoredWeekFile(std::string_view bytes) {
  auto parts = SplitSigned(bytes);
  if (!parts) throw LeagueError("damaged: no hmac line at its end");
  FieldReader r(parts->body);
  WeekFile f;
  ReadHeader(r, f);
  f.schedule = r.Field("schedule");
  f.results = r.Field("results");
  if (!IsResults(f.results)) throw LeagueError("damaged: its results hold more than 1, 2 and 0");
  uint64_t count = r.Number("players", 1000000);
  try {
    f.players = ParsePairs(r.Rest());
  } catch (const RunTimeError&) {
    throw LeagueError("damaged: a player's record is cut short");
  }
  // Rest took everything after the count line, so records beyond the count are refused as well as
  // missing ones.
  if (f.players.size() != count) throw LeagueError("damaged: it does not hold its players");
  for (auto& p : f.players) {
    p.name = SafeName(p.name);
    p.text = SafeName(p.text);
  }
  return f;
}

std::string WeekFileName(const FtnAddress& b, int week, uint64_t sequence) {
  return "kzl-" + std::to_string(b.zone) + "." + std::to_string(b.net) + "." +
         std::to_string(b.node) + "." + std::to_string(b.point) + "-w" + std::to_string(week) +
         "-s" + std::to_string(sequence) + ".lwk";
}

}  // namespace kz
