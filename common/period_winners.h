// WEEKLY.WIN, the table of weeks won, and WEEKLY.WWW, its copy from before
// the latest update.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/records.h"

namespace kz {

// The two files' names in the pool directory.
inline constexpr const char* kPeriodWinsFile = "WEEKLY.WIN";
inline constexpr const char* kPeriodCopyFile = "WEEKLY.WWW";

// The new contents of the two files; nullopt leaves a file as it is.
struct PeriodFiles {
  std::optional<std::string> wins;  // WEEKLY.WIN
  std::optional<std::string> copy;  // WEEKLY.WWW
};

// Credits the week's winners: every leading entry of `weekSorted` whose
// score text equals the first one's. `oldWins` is WEEKLY.WIN as read
// (nullopt when it does not exist). A new winner gets "1", a listed one
// its count plus one as score text (" 2"); the table is then sorted.
// Throws RunTimeError when `oldWins` cannot be read as records.
PeriodFiles ComputePeriodWinners(const std::vector<Pair>& weekSorted,
                                 const std::optional<std::string>& oldWins);

// Writes what ComputePeriodWinners gave (WEEKLY.WWW before WEEKLY.WIN).
void WritePeriodFiles(const PeriodFiles& files);

// Reads WEEKLY.DAT and WEEKLY.WIN, credits the week's winners and rewrites
// WEEKLY.WIN (and WEEKLY.WWW when the table existed). Nothing happens when
// WEEKLY.DAT is missing or empty.
void UpdatePeriodWinners();

}  // namespace kz
