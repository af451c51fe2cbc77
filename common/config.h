// The pool's configuration file: 13 setting lines, then the locked-out
// callers' names.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kz {

// A week count from the configuration (lines 7 and 8): its number, and its
// words as the file has them (trimmed), which screens and files show as
// they are.
struct ConfigWeek {
  double number = 0;  // NumericValue of the words
  std::string words;
};

// Line 9's word that lets every caller enter the results.
inline constexpr char kTrustEveryone[] = "TRUST";

// Who line 9 lets enter the results (besides the sysop and a local call).
enum class Trusted { kOneName, kEveryone };

// Configuration line 9: every caller, or the one caller named.
struct Trust {
  Trusted who = Trusted::kOneName;
  std::string name;  // the one caller, upper-cased, trimmed; empty for everyone
};

// The door's view of the configuration file, each line treated as the door
// reads it.
struct Config {
  std::string portSetting;                  // line 1, as read (the door checks it)
  bool fossil = false;                      // 1 is FOSSIL (IsFossilSetting)
  std::string dropFilePath;                 // 2, trimmed
  std::string sysopName;                    // 3, upper-cased, trimmed
  std::string bbsName;                      // 4, upper-cased, trimmed
  std::string asciiBulletinPath;            // 5, trimmed
  std::string ansiBulletinPath;             // 6, trimmed
  ConfigWeek startWeek;                     // 7, the pool's first week
  ConfigWeek totalWeeks;                    // 8, the season's length
  Trust trust;                              // 9
  std::string openDayName;                  // 10, upper-cased, right-trimmed
  std::string lockDayName;                  // 11, upper-cased, right-trimmed
  bool computerPlays = false;               // 12 is YES: the sysop's computer plays too
  std::string menuComment;                  // 13, upper-cased, right-trimmed; "COMMENT" -> ""
  std::vector<std::string> lockedOutNames;  // 14 to the end, as read
};

// Reads the first `count` lines of the file at `path` (opened as typed, or
// found whatever its case). Throws RunTimeError 53 when it is missing and
// 62 when it has fewer lines.
std::vector<std::string> ReadConfigLines(std::string_view path, size_t count);

// The door's reading of the configuration lines (at least 13 of them).
Config ParseDoorConfig(const std::vector<std::string>& lines);

// ParseDoorConfig of the lines read from the file at `path`; throws
// RunTimeError 62, naming the file, when there are fewer than 13.
Config DoorConfigFromLines(std::string_view path, const std::vector<std::string>& lines);

// The whole file read, then DoorConfigFromLines.
Config ReadDoorConfig(std::string_view path);

// The week `w` names: WeekValue of its words (rounded; RunTimeError 6,
// naming them, when out of range).
int WeekOf(const ConfigWeek& w);

// Lines 7 and 8's reading: trimmed, and their number.
ConfigWeek ReadConfigWeek(std::string_view line);

// Line 9's reading: upper-cased and trimmed, TRUST meaning everyone.
Trust ReadTrust(std::string_view line);

// True when configuration line 1 asks for the FOSSIL line: the word in any
// case, blanks after it allowed.
bool IsFossilSetting(std::string_view line);

// Line 13's treatment: upper-cased, right-trimmed, "COMMENT" means none.
std::string MenuComment(std::string_view line);

}  // namespace kz
