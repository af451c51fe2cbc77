// The season as the standings page's chart draws it: for every scored week,
// the running totals of the leaders and the week's winners, taken from the
// season's replay as it passes each week, so that a long season of a large
// pool is never held whole.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kz {

// The chart shows the running totals of this many leaders at most.
inline constexpr size_t kChartPlayers = 10;

// One scored week as the chart shows it.
struct ChartWeek {
  int week = 0;
  std::vector<int64_t> totals;       // each leader's total after the week (0: not playing yet)
  std::vector<std::string> winners;  // the week's winners, as the week's list orders them
  std::string best;                  // their correct picks as a score text ("" for none)
};

// The chart's weeks `firstWeek` to `lastWeek` of the pool in the current
// directory for `leaders` (names as the standings hold them), each week
// replayed from what the pool keeps of it; a week that cannot be read back
// is left out. Throws RunTimeError when a kept file cannot be read.
std::vector<ChartWeek> SeasonChart(const std::vector<std::string>& leaders, int firstWeek,
                                   int lastWeek);

}  // namespace kz
