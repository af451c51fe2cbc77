// The pool's configuration file: 13 setting lines, then the locked-out
// callers' names.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kz {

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
  std::string startWeek;                    // 7, trimmed
  std::string totalWeeks;                   // 8, trimmed
  std::string trustSetting;                 // 9, upper-cased, trimmed
  bool trustEveryone = false;               // 9 is TRUST: every caller may enter results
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

// True when configuration line 1 asks for the FOSSIL line: the word in any
// case, blanks after it allowed.
bool IsFossilSetting(std::string_view line);

// Line 13's treatment: upper-cased, right-trimmed, "COMMENT" means none.
std::string MenuComment(std::string_view line);

}  // namespace kz
