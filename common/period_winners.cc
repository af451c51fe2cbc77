/*
 * Keeps the count of weeks each player has won. The computing step touches no files: it turns the
 * sorted week and the old table into the new file contents, and a separate step writes them. A
 * file whose content is left unset is not written, which is how an empty week changes nothing.
 */
#include "common/period_winners.h"

#include <unordered_map>

#include "common/files.h"
#include "common/scoring.h"
#include "common/sort_by_score.h"
#include "common/text.h"

namespace kz {

PeriodFiles ComputePeriodWinners(const std::vector<Pair>& weekSorted,
                                 const std::optional<std::string>& oldWins) {
  PeriodFiles out;
  if (weekSorted.empty()) return out;
  size_t k = WeekWinnerCount(weekSorted);

  if (!oldWins) {
    std::vector<Pair> table;
    for (size_t i = 0; i < k; ++i) table.push_back({weekSorted[i].name, "1"});
    out.wins = PairsText(table);
    return out;
  }

  std::vector<Pair> table = ParsePairs(*oldWins);
  // Every entry of a name is credited, so a name maps to all its positions.
  std::unordered_map<std::string, std::vector<size_t>> where;
  // Positions stay valid through both loops because the table only grows at its end and is sorted
  // afterwards.
  for (size_t j = 0; j < table.size(); ++j) where[table[j].name].push_back(j);
  for (size_t i = 0; i < k; ++i) {
    auto it = where.find(weekSorted[i].name);
    if (it == where.end()) continue;
    for (size_t j : it->second) table[j].text = ScoreText(ScoreValue(table[j].text) + 1);
  }
  // New names come after the crediting loop, so they start at "1" without being raised in the same
  // update. Recording each in `where` keeps a name repeated among the winners from being added
  // twice.
  for (size_t i = 0; i < k; ++i) {
    const std::string& name = weekSorted[i].name;
    if (where.count(name)) continue;
    where[name].push_back(table.size());
    table.push_back({name, "1"});
  }
  SortByScore(table);
  // Built from the old text, not from `table`, which by now holds the new counts and order.
  out.copy = JoinLines(SplitLines(*oldWins));
  out.wins = PairsText(table);
  return out;
}

void WritePeriodFiles(const PeriodFiles& files) {
  // If the work stops between the two writes, WEEKLY.WIN still holds the old table.
  if (files.copy) WriteFileAtomic(kPeriodCopyFile, *files.copy);
  if (files.wins) WriteFileAtomic(kPeriodWinsFile, *files.wins);
}

void UpdatePeriodWinners() {
  if (!FileExists("WEEKLY.DAT")) return;
  std::vector<Pair> week = ReadPairs("WEEKLY.DAT");
  std::optional<std::string> oldWins;
  if (FileExists(kPeriodWinsFile)) oldWins = ReadFile(kPeriodWinsFile);
  WritePeriodFiles(ComputePeriodWinners(week, oldWins));
}

}  // namespace kz
