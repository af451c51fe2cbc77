// The season played again from what the pool keeps of every scored week:
// the picks backups WEEKk.BAK (the sysop's computer's record among them, as
// stored, never drawn again) and the results in the first block of each
// week in KZ-ZUZU.LOG, scored week by week through the weekly update's own
// ComputeUpdate.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/records.h"

namespace kz {

// What the season recorded of one scored week.
struct RecordedWeek {
  int week = 0;
  std::vector<std::string> gameLines;  // the game lines of the log block
  std::string results;                 // one "1", "2" or "0" per game
  std::string picks;                   // WEEKk.BAK as stored
  // With SeasonPicks::kLater: WEEKk.BAK's path, read when the replay
  // reaches the week (`picks` stays empty).
  std::string picksFile;
};

// Whether ReadSeason reads every week's picks at once or leaves them to
// the replay, which then holds one week's at a time.
enum class SeasonPicks { kRead, kLater };

// The recorded season: its weeks in order, the standings that stood before
// the first of them (its POOLk.BAK; nullopt for a new pool), and why any
// week of the range was left out.
struct SeasonRecord {
  std::optional<std::string> standingsBefore;
  std::vector<RecordedWeek> weeks;
  std::vector<std::string> faults;  // "week 3 has no WEEK3.BAK", ...
};

// One scored week as the replay found it: the week's scores and winners,
// the running totals, and the bytes of every file its update leaves.
struct ReplayWeek {
  int week = 0;
  std::vector<Pair> scores;  // every player's correct picks, sorted as WEEKLY.DAT
  size_t winners = 0;        // the first `winners` of scores had the week's best
  std::vector<Pair> totals;  // the standings after the week, in walking order
  std::string work;          // WORK.DAT: the same totals as records

  std::optional<std::string> poolBackup;  // POOLk.BAK (nullopt: not written)
  std::string picksBackup;                // WEEKk.BAK
  std::string standings;                  // KZ-ZUZU.DAT after the week
  std::string weekly;                     // WEEKLY.DAT after the week
  std::optional<std::string> wins;        // WEEKLY.WIN after the week (nullopt: none yet)
  std::optional<std::string> winsCopy;    // WEEKLY.WWW after the week (nullopt: none yet)
};

// Reads weeks `firstWeek` to `lastWeek` of the pool in `directory`: each
// week's picks backup and first log block, and POOLk.BAK of the first week
// found. A week without either, or whose block has no "*END*" or a game
// line not ending in two blanks and its result, is left out with a fault.
// Throws RunTimeError when a file cannot be read.
SeasonRecord ReadSeason(const std::string& directory, int firstWeek, int lastWeek,
                        SeasonPicks picks = SeasonPicks::kRead);

// Scores the recorded weeks in order as the weekly update scored them, each
// from the standings and the weeks-won table the week before left. Throws
// RunTimeError when a backup cannot be read as records.
std::vector<ReplayWeek> ReplaySeason(const SeasonRecord& season);

// Whether a replayed week's lists are read back whole (scores, totals) or
// only as far as its winners (scores holds just them, totals stays empty;
// `work` holds the totals), for a walk that needs no more.
enum class ReplayLists { kWhole, kWinners };

// ReplaySeason, each week given to `each` as soon as it is scored and let
// go afterwards: the walk holds one week's files and the running standings,
// whatever the season's length. Throws as ReplaySeason.
void WalkSeason(const SeasonRecord& season, const std::function<void(ReplayWeek&)>& each,
                ReplayLists lists = ReplayLists::kWhole);

// ReadSeason, then ReplaySeason of the weeks found.
std::vector<ReplayWeek> ReplaySeason(const std::string& directory, int firstWeek, int lastWeek);

}  // namespace kz
