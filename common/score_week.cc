#include "common/score_week.h"

#include <algorithm>

#include "common/files.h"
#include "common/log_block.h"
#include "common/pool_lock.h"
#include "common/records.h"
#include "common/scoring.h"
#include "common/text.h"
#include "common/week_now.h"
#include "common/period_winners.h"
#include "common/sort_by_score.h"

namespace kz {

std::string PicksBackupName(int week) { return "WEEK" + std::to_string(week) + ".BAK"; }
std::string PoolBackupName(int week) { return "POOL" + std::to_string(week) + ".BAK"; }

namespace {

std::optional<std::string> ReadIfExists(const std::string& name) {
  if (!FileExists(name)) return std::nullopt;
  return ReadFile(name);
}

}  // namespace

PoolFiles ReadPoolFiles(int week) {
  PoolFiles files;
  files.standings = ReadIfExists(kStandingsFile);
  files.picks = ReadIfExists(PicksFileName(week));
  files.periodWins = ReadIfExists(kPeriodWinsFile);
  return files;
}

std::vector<PoolWrite> ComputeUpdate(const UpdateRequest& r, const PoolFiles& files) {
  std::vector<PoolWrite> writes;
  const size_t games = r.gameLines.size();

  // The results go to the log first, one line per game ending in its result.
  std::string header = r.callerName + " Updating Zuzu on " + DateText(r.now) + " " +
                       TimeText(r.now) + "  *WEEK*=" + ScoreText(r.week);
  std::vector<std::string> logLines;
  for (size_t i = 0; i < games; ++i)
    logLines.push_back(r.gameLines[i] + "  " + r.results.substr(std::min(i, r.results.size()), 1));
  writes.push_back({PoolWrite::kAppend, kLogFile, LogBlockText(header, logLines)});

  // The week's players, the computer last when it plays.
  std::vector<Pair> players;
  if (files.picks) players = ParsePairs(*files.picks);
  if (r.computerPlays) {
    writes.push_back({PoolWrite::kAppend, PicksFileName(r.week),
                      QuotedRecord(kComputerName, r.computerPicks)});
    players.push_back({kComputerName, r.computerPicks});
  }

  // A new pool starts from as many empty positions as there are players.
  std::vector<Pair> oldStandings;
  if (files.standings) oldStandings = ParsePairs(*files.standings);
  Standings standings(files.standings ? oldStandings : std::vector<Pair>(players.size()));

  std::vector<Pair> week;
  week.reserve(players.size());
  for (const Pair& p : players) {
    int correct = CountCorrect(p.text, r.results, games);
    standings.Add(p.name, correct);
    week.push_back({p.name, ScoreText(correct)});
  }
  writes.push_back({PoolWrite::kReplace, kWorkFile, PairsText(standings.pairs())});
  writes.push_back({PoolWrite::kReplace, kWeekWorkFile, PairsText(week)});

  // A backup whose bytes are those of the file it backs up (as the update
  // writes them) can be a second name for that file.
  auto sameAs = [](const std::string& bytes, const std::optional<std::string>& file,
                   const char* name) { return file && *file == bytes ? name : ""; };
  if (files.standings) {
    std::string backup = PairsText(oldStandings);
    std::string same = sameAs(backup, files.standings, kStandingsFile);
    writes.push_back({PoolWrite::kReplace, PoolBackupName(r.week), std::move(backup), same});
  }
  writes.push_back({PoolWrite::kReplace, PicksBackupName(r.week), PairsText(players)});

  SortByScore(standings.pairs());
  writes.push_back({PoolWrite::kReplace, kStandingsFile, PairsText(standings.pairs())});
  SortByScore(week);
  writes.push_back({PoolWrite::kReplace, kWeeklyFile, PairsText(week)});

  PeriodFiles period = ComputePeriodWinners(week, files.periodWins);
  if (period.copy)
    writes.push_back({PoolWrite::kReplace, kPeriodCopyFile, *period.copy,
                      sameAs(*period.copy, files.periodWins, kPeriodWinsFile)});
  if (period.wins) writes.push_back({PoolWrite::kReplace, kPeriodWinsFile, *period.wins});
  return writes;
}

std::vector<PoolWrite> FinishWrites(int week) {
  return {
      {PoolWrite::kDelete, PicksFileName(week), ""},
      {PoolWrite::kDelete, kWeekWorkFile, ""},
      {PoolWrite::kDelete, kWorkFile, ""},
      {PoolWrite::kReplace, kWeekNowFile,
       JoinLines({PlainNumber(week + 1), "USER UPDATED", PlainNumber(1)})},
  };
}

std::string DrawComputerPicks(std::mt19937& random, int games) {
  std::uniform_int_distribution<int> team(1, 2);
  std::string picks;
  for (int i = 0; i < games; ++i) picks += static_cast<char>('0' + team(random));
  return picks;
}

void RunUpdate(const UpdateRequest& request) {
  PoolLock lock;
  ApplyPoolWrites(ComputeUpdate(request, ReadPoolFiles(request.week)));
}

bool ScoreWeek(const UpdateRequest& request) {
  PoolLock lock;
  if (FileExists(kWeekNowFile) && WeekValue(ReadWeekNow().week) != request.week) return false;
  std::vector<PoolWrite> writes = ComputeUpdate(request, ReadPoolFiles(request.week));
  std::vector<PoolWrite> finish = FinishWrites(request.week);
  writes.insert(writes.end(), finish.begin(), finish.end());
  ApplyPoolWrites(writes);
  return true;
}

}  // namespace kz
