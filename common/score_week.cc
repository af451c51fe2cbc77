#include "common/score_week.h"

#include <algorithm>

#include "common/files.h"
#include "common/log_block.h"
#include "common/period_winners.h"
#include "common/pool_lock.h"
#include "common/records.h"
#include "common/scoring.h"
#include "common/sort_by_score.h"
#include "common/text.h"
#include "common/week_now.h"

namespace kz {

std::string PicksBackupName(int week) { return "WEEK" + std::to_string(week) + ".BAK"; }
std::string PoolBackupName(int week) { return "POOL" + std::to_string(week) + ".BAK"; }

namespace {

// Room for the computer's record (its name, picks for 100 games).
constexpr size_t kComputerRecordRoom = 128;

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

std::vector<PoolWrite> ComputeUpdate(const UpdateRequest& r, PoolFiles files, WorkFiles workFiles) {
  std::vector<PoolWrite> writes;
  const size_t games = r.gameLines.size();

  // The results go to the log first, one line per game ending in its result.
  std::string header = r.callerName + " Updating Zuzu on " + DateText(r.now) + " " +
                       TimeText(r.now) + "  *WEEK*=" + ScoreText(r.week);
  std::vector<std::string> logLines;
  for (size_t i = 0; i < games; ++i)
    logLines.push_back(r.gameLines[i] + "  " + r.results.substr(std::min(i, r.results.size()), 1));
  writes.push_back({PoolWrite::kAppend, kLogFile, LogBlockText(header, logLines)});

  // The week's players, the computer last when it plays: read from the
  // picks file's bytes each time they are walked, never held as a list.
  if (r.computerPlays)
    writes.push_back(
        {PoolWrite::kAppend, PicksFileName(r.week), QuotedRecord(kComputerName, r.computerPicks)});
  auto forEachPlayer = [&](const auto& player) {
    if (files.picks) {
      ItemReader reader(*files.picks);
      while (!reader.AtEnd()) player(reader.NextPair());
    }
    if (r.computerPlays) player(Pair{kComputerName, r.computerPicks});
  };

  // A new pool starts from as many empty positions as there are players.
  const bool hadStandings = files.standings.has_value();
  std::vector<Pair> totals;
  // Room for the computer and a few new players without moving the list.
  if (hadStandings) totals = ParsePairs(*files.standings, 64);
  else forEachPlayer([&](const Pair&) { totals.emplace_back(); });

  // A backup whose bytes are those of the file it backs up (as the update
  // writes them) can be a second name for that file.
  auto sameAs = [](const std::string& bytes, const std::optional<std::string>& file,
                   const char* name) { return file && *file == bytes ? name : ""; };
  std::string poolBackup, poolSame;
  if (hadStandings) {
    poolBackup = PairsText(totals);
    poolSame = sameAs(poolBackup, files.standings, kStandingsFile);
    files.standings.reset();
  }

  // The scoring walk keeps only each player's count; the week's list and
  // the picks backup are made in a second walk, once the standings are
  // sorted, written out as text and let go, so that a large pool never
  // holds both lists.
  std::vector<int> counts;
  {
    Standings standings(std::move(totals));
    forEachPlayer([&](const Pair& p) {
      int correct = CountCorrect(p.text, r.results, games);
      standings.Add(p.name, correct);
      counts.push_back(correct);
    });
    totals = std::move(standings.pairs());
  }
  std::string workText = workFiles == WorkFiles::kWrite ? PairsText(totals) : "";
  SortByScore(totals);
  std::string standingsText = PairsText(totals);
  std::vector<Pair>().swap(totals);

  std::vector<Pair> week;
  week.reserve(counts.size());
  std::string picksBackup;
  picksBackup.reserve((files.picks ? files.picks->size() : 0) + kComputerRecordRoom);
  forEachPlayer([&](const Pair& p) {
    week.push_back({p.name, ScoreText(counts[week.size()])});
    picksBackup += QuotedRecord(p.name, p.text);
  });
  files.picks.reset();
  std::vector<int>().swap(counts);
  std::string weekWorkText = workFiles == WorkFiles::kWrite ? PairsText(week) : "";
  SortByScore(week);

  if (workFiles == WorkFiles::kWrite) {
    writes.push_back({PoolWrite::kReplace, kWorkFile, std::move(workText)});
    writes.push_back({PoolWrite::kReplace, kWeekWorkFile, std::move(weekWorkText)});
  }
  if (hadStandings)
    writes.push_back(
        {PoolWrite::kReplace, PoolBackupName(r.week), std::move(poolBackup), poolSame});
  writes.push_back({PoolWrite::kReplace, PicksBackupName(r.week), std::move(picksBackup)});
  writes.push_back({PoolWrite::kReplace, kStandingsFile, std::move(standingsText)});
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
       WeekNowText({PlainNumber(week + 1), WeekStatus::kUserUpdated, PlainNumber(1)})},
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
  // The finish deletes the work files: they need not be worked out.
  std::vector<PoolWrite> writes =
      ComputeUpdate(request, ReadPoolFiles(request.week), WorkFiles::kSkip);
  std::vector<PoolWrite> finish = FinishWrites(request.week);
  writes.insert(writes.end(), finish.begin(), finish.end());
  ApplyPoolWrites(std::move(writes));
  return true;
}

}  // namespace kz
