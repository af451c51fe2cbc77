// The scoring of a pool week, apart from any call: ReadPoolFiles reads what
// it needs, ComputeUpdate works out the new contents of every file in
// memory, and ApplyPoolWrites (pool_writes.h) is the one step that touches
// the disk.
#pragma once

#include <optional>
#include <random>
#include <string>
#include <vector>

#include "common/calendar.h"
#include "common/pool_writes.h"
#include "common/week_files.h"

namespace kz {

// The pool files an update reads and writes: the season's standings, the
// two work files of one update, and the scores of the week just scored.
inline constexpr const char* kStandingsFile = "KZ-ZUZU.DAT";
inline constexpr const char* kWorkFile = "WORK.DAT";
inline constexpr const char* kWeekWorkFile = "WEEK.DAT";
inline constexpr const char* kWeeklyFile = "WEEKLY.DAT";
// The name the sysop's computer plays under.
inline constexpr const char* kComputerName = "SYSOP's Computer!";

// WEEKn.BAK, the picks of week n kept after its update (WEEKn.DAT:
// week_files.h).
std::string PicksBackupName(int week);
// POOLn.BAK, the standings as they were before week n's update.
std::string PoolBackupName(int week);

// What the update needs to know besides the pool files.
struct UpdateRequest {
  int week = 0;                        // the week being scored
  std::string callerName;              // who entered the results
  DateTime now;                        // for the log header
  std::vector<std::string> gameLines;  // the week's games, in order
  std::string results;                 // one "1", "2" or "0" per game
  std::string computerPicks;           // drawn on every update
  bool computerPlays = false;          // "YES" in the configuration
};

// The pool files as the update reads them (nullopt: the file is missing).
struct PoolFiles {
  std::optional<std::string> standings;   // KZ-ZUZU.DAT
  std::optional<std::string> picks;       // WEEKn.DAT
  std::optional<std::string> periodWins;  // WEEKLY.WIN
};

// Reads the files the update of `week` starts from.
PoolFiles ReadPoolFiles(int week);

// Whether ComputeUpdate works out the two work files (WORK.DAT, WEEK.DAT).
enum class WorkFiles { kWrite, kSkip };

// Scores the week and returns, in the order they are to be made, every
// change the update makes: the log block and the computer's picks
// appended, WORK.DAT and WEEK.DAT (unless skipped), the backups,
// KZ-ZUZU.DAT and WEEKLY.DAT rewritten, then WEEKLY.WWW and WEEKLY.WIN. No
// file is touched; each file's bytes are let go once read. Throws
// RunTimeError when a pool file cannot be read as records.
std::vector<PoolWrite> ComputeUpdate(const UpdateRequest& request, PoolFiles files,
                                     WorkFiles workFiles = WorkFiles::kWrite);

// The changes that end an update of `week`: the week's work files deleted,
// the next week's picks file emptied and WEEK.NOW moved to the next week,
// "USER UPDATED", day 1.
std::vector<PoolWrite> FinishWrites(int week);

// The sysop's computer's picks for `games` games: each "1" or "2".
std::string DrawComputerPicks(std::mt19937& random, int games);

// ReadPoolFiles, ComputeUpdate and ApplyPoolWrites: the update without
// its finish, under the pool's lock. The process keeps the memory the
// update frees (KeepFreedMemory), as ScoreWeek's does.
void RunUpdate(const UpdateRequest& request);

// The update and its finish as one change of the pool, under the pool's
// lock, so that a week is never scored without WEEK.NOW moving on. Returns
// false, changing nothing, when WEEK.NOW no longer names the week (another
// node scored it meanwhile). The process keeps the memory the update frees
// (KeepFreedMemory).
bool ScoreWeek(const UpdateRequest& request);

}  // namespace kz
