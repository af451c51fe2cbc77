// The bulletin generator's reading of the configuration file and of the
// pool's current week.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace kz {

// The generator reads this many lines of the configuration file, no more.
inline constexpr size_t kBullConfigLines = 13;

// The settings the bulletins use, each line treated as the generator reads
// it (lines 1-4, 9 and 12 are read and ignored).
struct BullConfig {
  std::string asciiBulletinPath;  // line 5, trimmed
  std::string ansiBulletinPath;   // 6, trimmed
  int64_t startWeek = 0;          // 7, its number rounded half to even
  std::string totalWeeks;         // 8, exactly as read
  std::string openDayName;        // 10, upper-cased, blanks kept
  std::string lockDayName;        // 11, upper-cased, blanks kept
  std::string menuComment;        // 13, upper-cased, right-trimmed; "COMMENT" -> ""
};

// The generator's treatment of the first 13 lines; `lines` holds at least 13.
BullConfig ParseBullConfig(const std::vector<std::string>& lines);

// The week to report: the first line of WEEK.NOW as a number rounded half
// to even, or `startWeek` when WEEK.NOW is missing, unreadable or empty.
int64_t CurrentWeek(int64_t startWeek);

}  // namespace kz
