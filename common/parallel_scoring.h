// The scoring of a large week on several threads: the standings and the
// week's picks read in pieces, the names matched in parts (each thread
// owning the names whose hash falls in its part), and the lists written in
// pieces into their texts. The texts are byte for byte those of the
// scoring on one thread (score_week.cc).
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/records.h"
#include "common/scoring.h"

namespace kz {

// The texts of a scored week.
struct ScoredWeek {
  std::string standings;      // KZ-ZUZU.DAT: the new standings, sorted
  std::string weekly;         // WEEKLY.DAT: the week's scores, sorted
  std::string work;           // WORK.DAT: the standings unsorted (when asked)
  std::string weekWork;       // WEEK.DAT: the week's scores unsorted (when asked)
  std::vector<Pair> winners;  // the week's leading scores equal to the first
};

// What ScoreInParallel works from: the bytes of the standings and of the
// week's picks, which must outlive the call.
struct WeekInput {
  std::string_view standings;
  std::string_view picks;
  std::string_view results;  // one result per game
  size_t games = 0;
  std::optional<Played> last;  // a player after the picks (the computer)
  bool workTexts = false;      // whether to write WORK.DAT's and WEEK.DAT's texts
  // Given the week's winners as soon as they are known, on a thread of its
  // own while the texts are written (may be empty).
  std::function<void(const std::vector<Pair>&)> withWinners = {};
};

// Scores the week on `workers` threads. Returns nullopt, having changed
// nothing, unless both files are exactly their records written again
// ("A","B" CR LF each) and no name is empty: the scoring on one thread
// reads every other form.
std::optional<ScoredWeek> ScoreInParallel(const WeekInput& in, size_t workers);

}  // namespace kz
