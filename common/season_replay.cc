#include "common/season_replay.h"

#include <malloc.h>

#include "common/files.h"
#include "common/log_block.h"
#include "common/period_winners.h"
#include "common/score_week.h"
#include "common/scoring.h"

namespace kz {

namespace {

std::string InDirectory(const std::string& directory, const std::string& name) {
  // The empty test comes first because back() needs at least one character.
  if (directory.empty() || directory == ".") return name;
  return directory.back() == '/' ? directory + name : directory + "/" + name;
}

std::optional<std::string> ReadIfExists(const std::string& path) {
  std::optional<std::string> found = FindFile(path);
  if (!found) return std::nullopt;
  // Reads the path FindFile returned, since the name on disk may differ in case, as kz-zuzu.log
  // does.
  return ReadFile(*found);
}

// A log game line: the game line, two blanks, the result character.
bool SplitLogGame(const std::string& line, std::string& game, char& result) {
  // The length test keeps size() - 3 from wrapping below zero. "A at B  2" gives game "A at B" and
  // result '2'.
  if (line.size() < 3 || line.compare(line.size() - 3, 2, "  ") != 0) return false;
  result = line.back();
  if (result != '0' && result != '1' && result != '2') return false;
  game = line.substr(0, line.size() - 3);
  return true;
}

// The week's log block as a recorded week, or the fault that keeps it out.
std::string ReadBlock(const std::vector<std::string>& log, RecordedWeek& w) {
  const std::string week = "week " + std::to_string(w.week);
  bool ended = false;
  auto block = FindLogBlock(log, w.week, &ended);
  if (!block) return week + " has no results in " + kLogFile;
  if (!ended) return week + "'s block in " + kLogFile + " has no *END*";
  for (size_t i = 0; i < block->size(); ++i) {
    std::string game;
    char result = 0;
    if (!SplitLogGame((*block)[i], game, result))
      return week + "'s block in " + kLogFile + ": game " + std::to_string(i + 1) +
             " has no result 1, 2 or 0 at its end";
    // A fault in a later game leaves w partly filled, so the caller must drop it.
    w.gameLines.push_back(game);
    w.results += result;
  }
  return "";
}

}  // namespace

SeasonRecord ReadSeason(const std::string& directory, int firstWeek, int lastWeek,
                        SeasonPicks picks) {
  SeasonRecord season;
  std::vector<std::string> log;
  if (auto bytes = ReadIfExists(InDirectory(directory, kLogFile))) log = SplitLines(*bytes);
  for (int week = firstWeek; week <= lastWeek; ++week) {
    RecordedWeek w;
    w.week = week;
    std::string fault = ReadBlock(log, w);
    std::optional<std::string> backup = FindFile(InDirectory(directory, PicksBackupName(week)));
    if (fault.empty() && !backup)
      fault = "week " + std::to_string(week) + " has no " + PicksBackupName(week);
    if (!fault.empty()) {
      season.faults.push_back(fault);
      continue;
    }
    if (picks == SeasonPicks::kRead) w.picks = ReadFile(*backup);
    else w.picksFile = *backup;
    if (season.weeks.empty())
      season.standingsBefore = ReadIfExists(InDirectory(directory, PoolBackupName(week)));
    season.weeks.push_back(std::move(w));
  }
  return season;
}

void WalkSeason(const SeasonRecord& season, const std::function<void(ReplayWeek&)>& each,
                ReplayLists lists) {
  PoolFiles files;  // what the next week starts from (its picks aside)
  files.standings = season.standingsBefore;
  std::optional<std::string> winsCopy;
  for (const RecordedWeek& w : season.weeks) {
    // The week before's large lists go back to the system, so that the
    // process stays at one week's size however long the season (the
    // allocator would keep them, scattered, for lists to come).
    malloc_trim(0);
    UpdateRequest r;
    r.week = w.week;
    r.gameLines = w.gameLines;
    r.results = w.results;
    r.computerPlays = false;  // the computer's record is in the backup already
    // The week's picks and the standings go to the update; they are not
    // needed again.
    PoolFiles in{std::move(files.standings), w.picksFile.empty() ? w.picks : ReadFile(w.picksFile),
                 files.periodWins};
    ReplayWeek done;
    done.week = w.week;
    for (PoolWrite& write : ComputeUpdate(r, std::move(in))) {
      if (write.name == PoolBackupName(w.week)) done.poolBackup = std::move(write.bytes);
      else if (write.name == PicksBackupName(w.week)) done.picksBackup = std::move(write.bytes);
      else if (write.name == kWorkFile) done.work = std::move(write.bytes);
      else if (write.name == kStandingsFile) done.standings = std::move(write.bytes);
      else if (write.name == kWeeklyFile) done.weekly = std::move(write.bytes);
      else if (write.name == kPeriodWinsFile) files.periodWins = std::move(write.bytes);
      else if (write.name == kPeriodCopyFile) winsCopy = std::move(write.bytes);
    }
    if (lists == ReplayLists::kWhole) {
      done.totals = ParsePairs(done.work);
      done.scores = ParsePairs(done.weekly);
      done.winners = WeekWinnerCount(done.scores);
    } else {
      // The week's list is sorted: its winners lead it.
      ItemReader reader(done.weekly);
      while (!reader.AtEnd()) {
        Pair p = reader.NextPair();
        if (!done.scores.empty() && p.text != done.scores[0].text) break;
        done.scores.push_back(std::move(p));
      }
      done.winners = done.scores.size();
    }
    done.wins = files.periodWins;
    done.winsCopy = winsCopy;
    files.standings = done.standings;
    each(done);
  }
}

std::vector<ReplayWeek> ReplaySeason(const SeasonRecord& season) {
  std::vector<ReplayWeek> out;
  WalkSeason(season, [&](ReplayWeek& w) { out.push_back(std::move(w)); });
  return out;
}

std::vector<ReplayWeek> ReplaySeason(const std::string& directory, int firstWeek, int lastWeek) {
  return ReplaySeason(ReadSeason(directory, firstWeek, lastWeek));
}

}  // namespace kz
