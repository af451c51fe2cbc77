// The season played again from what the pool keeps of every scored week:
// the picks backups WEEKn.BAK and the results in KZ-ZUZU.LOG's blocks.
#pragma once

#include <string>
#include <vector>

#include "common/records.h"

namespace kz {

// One scored week as the replay found it.
struct ReplayWeek {
  int week = 0;
  std::vector<Pair> scores;  // every player's correct picks, sorted as WEEKLY.DAT
  size_t winners = 0;        // the first `winners` of scores had the week's best
  std::vector<Pair> totals;  // the standings after the week, in walking order
};

// Replays weeks `firstWeek` to `lastWeek` of the pool in `directory`: each
// week that has both a picks backup and a log block is scored as the
// weekly update scored it, its totals added to the weeks before (starting
// from POOLn.BAK of the first week replayed when there is one, else from
// nothing). Weeks without either file are left out. Throws RunTimeError
// when a file it reads cannot be read as records.
std::vector<ReplayWeek> ReplaySeason(const std::string& directory, int firstWeek, int lastWeek);

}  // namespace kz
