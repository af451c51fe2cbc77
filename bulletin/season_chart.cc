/*
 * Walks the season's replay once and turns each week handed to the callback into one ChartWeek.
 * The week's running standings are matched by name against an index of the leaders, and the
 * winners come from the front of the week's scores.
 */
#include "bulletin/season_chart.h"

#include <string_view>
#include <unordered_map>

#include "common/records.h"
#include "common/season_replay.h"
#include "common/text.h"

namespace kz {

std::vector<ChartWeek> SeasonChart(const std::vector<std::string>& leaders, int firstWeek,
                                   int lastWeek) {
  // A name the standings hold twice is drawn twice, with the same totals.
  std::unordered_map<std::string_view, std::vector<size_t>> leader;
  // The keys are views into `leaders`, so its strings must stay unchanged during the walk; leaders
  // A, B, A give A the slots 0 and 2.
  for (size_t i = 0; i < leaders.size(); ++i) leader[leaders[i]].push_back(i);
  std::vector<ChartWeek> chart;
  const SeasonRecord season = ReadSeason(".", firstWeek, lastWeek, SeasonPicks::kLater);
  WalkSeason(
      season,
      [&](ReplayWeek& w) {
        ChartWeek c;
        c.week = w.week;
        // A leader missing from the week's standings keeps this 0.
        c.totals.assign(leaders.size(), 0);
        // A leader's total is that of the first position holding the name.
        std::unordered_map<std::string_view, bool> seen;
        ItemReader reader(w.work);
        while (!reader.AtEnd()) {
          // Both items are read before any skip, which keeps the reader aligned on name and total
          // pairs.
          std::string_view name = reader.NextView(), total = reader.NextView();
          auto it = leader.find(name);
          if (it == leader.end() || seen[name]) continue;
          seen[name] = true;
          for (size_t i : it->second) c.totals[i] = ScoreValue(total);
        }
        for (size_t k = 0; k < w.winners; ++k) c.winners.push_back(w.scores[k].name);
        // Without winners `scores` may not be indexed, and `best` stays "".
        if (w.winners) c.best = w.scores[0].text;
        chart.push_back(std::move(c));
      },
      ReplayLists::kWinners);
  return chart;
}

}  // namespace kz
