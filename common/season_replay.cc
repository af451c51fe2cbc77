#include "common/season_replay.h"

#include <optional>

#include "common/files.h"
#include "common/log_block.h"
#include "common/scoring.h"
#include "common/sort_by_score.h"
#include "common/text.h"

namespace kz {

namespace {

std::string InDirectory(const std::string& directory, const std::string& name) {
  if (directory.empty() || directory == ".") return name;
  return directory.back() == '/' ? directory + name : directory + "/" + name;
}

// The file's records, nullopt when it is missing.
std::optional<std::vector<Pair>> PairsIfExists(const std::string& path) {
  std::optional<std::string> found = FindFile(path);
  if (!found) return std::nullopt;
  return ParsePairs(ReadFile(*found));
}

}  // namespace

std::vector<ReplayWeek> ReplaySeason(const std::string& directory, int firstWeek, int lastWeek) {
  std::vector<ReplayWeek> weeks;
  std::vector<std::string> log;
  if (std::optional<std::string> found = FindFile(InDirectory(directory, kLogFile)))
    log = ReadLines(*found);
  std::optional<Standings> standings;
  for (int w = firstWeek; w <= lastWeek; ++w) {
    auto picks = PairsIfExists(InDirectory(directory, "WEEK" + std::to_string(w) + ".BAK"));
    auto games = FindLogBlock(log, w);
    if (!picks || !games) continue;
    if (!standings) {
      auto before = PairsIfExists(InDirectory(directory, "POOL" + std::to_string(w) + ".BAK"));
      standings.emplace(before ? *before : std::vector<Pair>());
    }
    std::string results;
    for (const std::string& line : *games) results += line.empty() ? ' ' : line.back();
    ReplayWeek week;
    week.week = w;
    for (const Pair& p : *picks) {
      int correct = CountCorrect(p.text, results, games->size());
      standings->Add(p.name, correct);
      week.scores.push_back({p.name, ScoreText(correct)});
    }
    SortByScore(week.scores);
    week.winners = WeekWinnerCount(week.scores);
    week.totals = standings->pairs();
    weeks.push_back(std::move(week));
  }
  return weeks;
}

}  // namespace kz
