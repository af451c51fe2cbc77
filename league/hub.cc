#include "league/hub.h"

#include <dirent.h>

#include <sstream>

#include "common/errors.h"
#include "common/files.h"
#include "common/pool_writes.h"
#include "league/digest.h"
#include "league/import.h"
#include "league/league_pool.h"
#include "league/standings_file.h"

namespace kz {

namespace {

// The file's bytes; a held file that went missing or cannot be read stops
// the merge.
std::string ReadHeld(const std::string& name, size_t limit = -1) {
  try {
    return ReadFile(name, 0, limit);
  } catch (const RunTimeError& e) {
    throw LeagueError(e.what());
  }
}

// The changes that leave `name` holding `bytes` (none when it does).
void ReplaceIfChanged(std::vector<PoolWrite>& writes, const char* name, std::string bytes) {
  auto old = ReadPoolFileIfAny(name);
  if (old ? *old == bytes : bytes.empty()) return;
  writes.push_back({PoolWrite::kReplace, name, std::move(bytes)});
}

}  // namespace

std::map<FtnAddress, std::map<int, uint64_t>> HeldWeeks(const LeagueConfig& config) {
  std::map<FtnAddress, std::map<int, uint64_t>> held;
  DIR* dir = opendir(kStoreFolder);
  if (!dir) return held;
  std::vector<std::pair<FtnAddress, int>> found;
  while (dirent* e = readdir(dir))
    if (auto week = StoredWeekOf(e->d_name)) found.push_back(*week);
  closedir(dir);
  for (const auto& [board, week] : found) {
    if (!config.KeyFor(board)) continue;  // no longer a member
    WeekFile f = ReadWeekHeader(ReadHeld(StoredWeekName(board, week), 512));
    held[board][week] = f.sequence;
  }
  return held;
}

MergeResult MergeHub(const LeagueConfig& config, int firstWeek, std::ostream& out) {
  MergeInput in;
  in.league = config.league;
  in.hub = config.address;
  std::ostringstream leftOut;  // the hub's own weeks that cannot be read, for the report too
  in.hubWeeks = ScoredWeeks(firstWeek, leftOut);
  for (const auto& m : config.members) in.members.push_back(m.address);
  in.held = HeldWeeks(config);
  in.load = [](const FtnAddress& member, int week) {
    return ReadStoredWeekFile(ReadHeld(StoredWeekName(member, week)));
  };
  std::map<int, std::string> schedules;
  for (const auto& w : in.hubWeeks)
    if (auto digest = ScheduleDigest(w.week)) schedules[w.week] = *digest;
  MergeResult merge = MergeLeague(in, schedules);
  std::istringstream lines(leftOut.str());
  for (std::string line; std::getline(lines, line);) merge.report.push_back(line);
  std::string report;
  for (const auto& line : merge.report) report += line + "\r\n";
  std::vector<PoolWrite> writes;
  ReplaceIfChanged(writes, kLeagueStandingsFile, LeagueRecordsText(merge.standings));
  ReplaceIfChanged(writes, kLeagueWinsFile, LeagueRecordsText(merge.wins));
  ReplaceIfChanged(writes, kLeagueWeekFile,
                   merge.latest.week == 0 ? "" : LeagueWeekText(merge.latest));
  ReplaceIfChanged(writes, kReportFile, report);
  if (!writes.empty()) ApplyPoolWrites(std::move(writes));
  for (const auto& line : merge.report) out << line << "\n";
  return merge;
}

int MakeStandingsFiles(const LeagueConfig& config, const MergeResult& merge, LeagueState& state,
                       std::ostream& out) {
  auto held = HeldWeeks(config);
  int made = 0;
  StandingsFile f;
  f.league = config.league;
  f.hub = config.address;
  f.standings = merge.standings;
  f.wins = merge.wins;
  f.latest = merge.latest;
  const std::string lists = StandingsListsText(f);
  for (const LeagueMember& m : config.members) {
    f.to = m.address;
    f.confirmed = held[m.address];
    f.sequence = 0;
    // Under the member's key, so that a new key makes the standings anew
    // (the board refuses what the old one signed); no key is kept.
    std::string digest = HmacHex(m.key, StandingsContentDigest(f, lists));
    auto sent = state.sent.find(m.address);
    if (sent != state.sent.end() && sent->second.digest == digest) continue;
    // One member at a time, so that a large league's files are never all
    // held in memory at once.
    LeagueState next = state;
    f.sequence = ++next.sequence;
    next.sent[m.address] = {f.sequence, digest};
    EnsurePoolFolder(kOutFolder);
    ApplyPoolWrites({{PoolWrite::kReplace,
                      std::string(kOutFolder) + "/" + StandingsFileName(m.address, f.sequence),
                      StandingsFileText(f, lists, m.key)},
                     {PoolWrite::kReplace, kLeagueStateFile, LeagueStateText(next)}});
    state = next;
    out << "made the standings for " << AddressText(m.address) << " (sequence " << f.sequence
        << ")\n";
    ++made;
  }
  return made;
}

}  // namespace kz
