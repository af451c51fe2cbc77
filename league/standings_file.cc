/*
 * Writes and reads the text that carries the league's standings to one board. Body lays out the
 * lines for sending, for digests and for comparison, so all three agree on what a file says.
 * ReadStandingsFile checks the tag first, then takes the lines in exactly the order Body wrote
 * them. A line added or moved in Body or StandingsListsText needs the same change there.
 */
#include "league/standings_file.h"

#include "common/errors.h"
#include "common/records.h"
#include "common/text.h"
#include "league/digest.h"
#include "league/league_config.h"
#include "league/signed_text.h"

namespace kz {

namespace {

constexpr char kStandingsHeader[] = "KZ-LEAGUE STANDINGS";

std::string Section(const char* name, const std::vector<LeagueEntry>& entries) {
  return std::string(name) + " " + std::to_string(entries.size()) + "\r\n" +
         LeagueRecordsText(entries);
}

std::string Body(const StandingsFile& f, uint64_t sequence, std::string_view lists) {
  std::string s = std::string(kStandingsHeader) + "\r\n";
  s += "league " + f.league + "\r\n";
  s += "hub " + AddressText(f.hub) + "\r\n";
  s += "to " + AddressText(f.to) + "\r\n";
  s += "sequence " + std::to_string(sequence) + "\r\n";
  s += "confirmed " + std::to_string(f.confirmed.size()) + "\r\n";
  // The map yields its weeks in ascending order, so the same entries give the same lines and
  // digest. Week 3 with sequence 7 becomes "3 7".
  for (const auto& [week, seq] : f.confirmed)
    s += std::to_string(week) + " " + std::to_string(seq) + "\r\n";
  s += lists;
  return s;
}

std::string Body(const StandingsFile& f, uint64_t sequence) {
  return Body(f, sequence, StandingsListsText(f));
}

// The `name COUNT` line and the COUNT records after it.
std::vector<LeagueEntry> ReadSection(FieldReader& r, const char* name) {
  uint64_t count = r.Number(name, 10000000);
  std::string text;
  // Line drops the line end, so CR LF is put back for the parser; if the body runs out before
  // `count` lines, Line throws.
  for (uint64_t i = 0; i < count; ++i) text += r.Line() + "\r\n";
  std::vector<LeagueEntry> entries;
  try {
    entries = ParseLeagueRecords(text);
  } catch (const RunTimeError&) {
  }
  // A parse failure above leaves `entries` empty, so a count above zero does not match and the
  // section is refused.
  bool fit = entries.size() == count;
  // Each record as the hub writes it: a board's address, a count, a name
  // safe for the pool's records.
  for (auto& e : entries) {
    auto address = ParseFtnAddress(e.address);
    // The address must be spelled just as AddressText writes it; another spelling of the same
    // address is refused.
    fit = fit && address && AddressText(*address) == e.address &&
          WholeNumber(Trim(e.text), 1000000000);
    e.name = SafeName(e.name);
  }
  if (!fit) throw LeagueError(std::string("damaged: its ") + name + " records do not read");
  return entries;
}

}  // namespace

// Compares the texts, sequence included. Body does not write `latest.winners`, so a difference
// there alone does not count.
bool StandingsFile::operator==(const StandingsFile& o) const {
  return Body(*this, sequence) == Body(o, o.sequence);
}

std::string StandingsFileText(const StandingsFile& file, std::string_view key) {
  return SignedText(Body(file, file.sequence), key);
}

// Writing 0 for the sequence gives files that differ only there the same digest.
std::string StandingsContentDigest(const StandingsFile& file) { return Sha256Hex(Body(file, 0)); }

std::string StandingsListsText(const StandingsFile& f) {
  return Section("standings", f.standings) + Section("wins", f.wins) + "week " +
         std::to_string(f.latest.week) + "\r\n" + Section("scores", f.latest.scores);
}

std::string StandingsFileText(const StandingsFile& file, std::string_view lists,
                              std::string_view key) {
  return SignedText(Body(file, file.sequence, lists), key);
}

// Gives the same digest as the one-argument form when `lists` is StandingsListsText of this file.
std::string StandingsContentDigest(const StandingsFile& file, std::string_view lists) {
  return Sha256Hex(Body(file, 0, lists));
}

StandingsFile ReadStandingsFile(std::string_view bytes, std::string_view key) {
  auto parts = SplitSigned(bytes);
  if (!parts || !HmacMatches(key, parts->body, parts->tag))
    throw LeagueError("bad HMAC: wrong key or damaged");
  FieldReader r(parts->body);
  if (r.Line() != kStandingsHeader) throw LeagueError("damaged: not a league standings file");
  StandingsFile f;
  f.league = r.Field("league");
  auto hub = ParseFtnAddress(r.Field("hub"));
  auto to = ParseFtnAddress(r.Field("to"));
  if (!hub || !to) throw LeagueError("damaged: its hub or board is not an address");
  f.hub = *hub;
  f.to = *to;
  f.sequence = r.Number("sequence", UINT64_MAX);
  uint64_t confirmed = r.Number("confirmed", 100000);
  for (uint64_t i = 0; i < confirmed; ++i) {
    std::string line = r.Line();
    size_t blank = line.find(' ');
    // Without a blank the whole line is tried as the week, but `seq` stays empty and the line is
    // refused. A week listed twice keeps its last sequence.
    auto week = WholeNumber(line.substr(0, blank), 32767);
    auto seq =
        blank == std::string::npos ? std::nullopt : WholeNumber(line.substr(blank + 1), UINT64_MAX);
    if (!week || !seq) throw LeagueError("damaged: a confirmed week does not read");
    f.confirmed[static_cast<int>(*week)] = *seq;
  }
  f.standings = ReadSection(r, "standings");
  f.wins = ReadSection(r, "wins");
  f.latest.week = static_cast<int>(r.Number("week", 32767));
  f.latest.scores = ReadSection(r, "scores");
  // The text carries no winners, so they are worked out again from the scores.
  f.latest.winners = LeagueWeekWinners(f.latest.scores);
  if (!r.AtEnd()) throw LeagueError("damaged: lines after its records");
  return f;
}

std::string StandingsFileName(const FtnAddress& to, uint64_t sequence) {
  return "kzl-to-" + std::to_string(to.zone) + "." + std::to_string(to.net) + "." +
         std::to_string(to.node) + "." + std::to_string(to.point) + "-s" +
         std::to_string(sequence) + ".lst";
}

}  // namespace kz
