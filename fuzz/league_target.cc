#include "common/errors.h"
#include "fuzz/fuzz_targets.h"
#include "league/ftn_address.h"
#include "league/league_config.h"
#include "league/league_files.h"
#include "league/league_state.h"
#include "league/signed_text.h"
#include "league/standings_file.h"
#include "league/week_file.h"

namespace kz {

namespace {

constexpr char kKey[] = "fuzz-league-key-0123456789";

// The readers behind the tag: a file that reads must read back the same
// once written again under the key.
void ReadSigned(const std::string& text) {
  ClaimedBoard(text);
  try {
    WeekFile f = ReadWeekFile(text, kKey);
    Require(ReadWeekFile(WeekFileText(f, kKey), kKey) == f, "a week file reads back the same");
  } catch (const LeagueError&) {
  }
  try {
    StandingsFile f = ReadStandingsFile(text, kKey);
    Require(ReadStandingsFile(StandingsFileText(f, kKey), kKey) == f,
            "a standings file reads back the same");
  } catch (const LeagueError&) {
  }
  try {
    ReadWeekHeader(text);
  } catch (const LeagueError&) {
  }
}

}  // namespace

void FuzzLeague(std::string_view bytes) {
  try {
    ParseLeagueConfig(bytes);
  } catch (const LeagueError&) {
  }
  try {
    ParseLeagueState(bytes);
  } catch (const LeagueError&) {
  }
  ParseFtnAddress(bytes);
  ParseLeagueWeek(bytes);
  try {
    ParseLeagueRecords(bytes);
  } catch (const RunTimeError&) {
  }
  // As it came, and with a tag that fits, so that the readers behind the
  // tag see the bytes too.
  ReadSigned(std::string(bytes));
  ReadSigned(SignedText(bytes, kKey));
}

}  // namespace kz
