/*
 * Turns the league's lists into quoted records and back. ParseLeagueRecords lets the error of a
 * cut record through, while the readers of pool files go through BytesOf and RecordsUpToFault,
 * which turn a failure into no result or a shorter list. A week's winners are not stored: they are
 * counted again from its scores on reading, so the scores must stay sorted highest first.
 */
#include "league/league_files.h"

#include "common/errors.h"
#include "common/files.h"
#include "common/records.h"
#include "common/text.h"

namespace kz {

namespace {

// The next three items as a record; throws RunTimeError 62 past the end.
LeagueEntry NextEntry(ItemReader& reader) {
  LeagueEntry e;
  e.name = reader.Next();
  e.address = reader.Next();
  e.text = reader.Next();
  return e;
}

// The records of `bytes` up to the end or the first unreadable one.
std::vector<LeagueEntry> RecordsUpToFault(std::string_view bytes) {
  // Declared outside the try so that the records read before a fault survive it. An entry is added
  // only once its three items are read, so a cut record leaves nothing behind.
  std::vector<LeagueEntry> entries;
  ItemReader reader(bytes);
  try {
    while (!reader.AtEnd()) entries.push_back(NextEntry(reader));
  } catch (const RunTimeError&) {
  }
  return entries;
}

// The file's bytes, or none when it cannot be read.
std::optional<std::string> BytesOf(std::string_view name) {
  // A missing file and an unreadable one give the same answer; callers cannot tell them apart.
  try {
    auto path = FindFile(name);
    if (!path) return std::nullopt;
    return ReadFile(*path);
  } catch (const RunTimeError&) {
    return std::nullopt;
  }
}

}  // namespace

size_t LeagueWeekWinners(const std::vector<LeagueEntry>& scores) {
  // Compares the texts, not their values, and stops at the first difference: " 9", " 9", " 7"
  // gives 2. The size is tested first, so an empty list never reaches scores[0].
  size_t n = 0;
  while (n < scores.size() && scores[n].text == scores[0].text) ++n;
  return n;
}

std::string LeagueRecord(const LeagueEntry& e) {
  // Only the name goes through SafeName; address and text are written as they stand.
  return "\"" + SafeName(e.name) + "\",\"" + e.address + "\",\"" + e.text + "\"\r\n";
}

std::string LeagueRecordsText(const std::vector<LeagueEntry>& entries) {
  std::string out;
  for (const auto& e : entries) out += LeagueRecord(e);
  return out;
}

std::vector<LeagueEntry> ParseLeagueRecords(std::string_view bytes) {
  std::vector<LeagueEntry> entries;
  ItemReader reader(bytes);
  while (!reader.AtEnd()) entries.push_back(NextEntry(reader));
  return entries;
}

std::vector<LeagueEntry> ReadLeagueRecordsTolerant(std::string_view path) {
  auto bytes = BytesOf(path);
  return bytes ? RecordsUpToFault(*bytes) : std::vector<LeagueEntry>{};
}

std::vector<LeagueEntry> ReadLeagueStandings() {
  return ReadLeagueRecordsTolerant(kLeagueStandingsFile);
}

std::vector<LeagueEntry> ReadLeagueWins() { return ReadLeagueRecordsTolerant(kLeagueWinsFile); }

std::string LeagueWeekText(const LeagueWeek& week) {
  return PlainNumber(week.week) + "\r\n" + LeagueRecordsText(week.scores);
}

std::optional<LeagueWeek> ParseLeagueWeek(std::string_view bytes) {
  size_t end = bytes.find('\n');
  std::string_view first = bytes.substr(0, end);
  LeagueWeek w;
  w.week = static_cast<int>(ScoreValue(first));
  // Also refuses a first line without a number, such as "WEEK".
  if (w.week <= 0) return std::nullopt;
  // Without a newline there are no records; npos + 1 would wrap to 0 and read the week line as
  // one.
  w.scores = RecordsUpToFault(end == std::string_view::npos ? "" : bytes.substr(end + 1));
  w.winners = LeagueWeekWinners(w.scores);
  return w;
}

std::optional<LeagueWeek> ReadLeagueWeek() {
  auto bytes = BytesOf(kLeagueWeekFile);
  return bytes ? ParseLeagueWeek(*bytes) : std::nullopt;
}

}  // namespace kz
