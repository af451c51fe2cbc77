// NFL.TXT, the season's schedule: records of bytes, each ended by the two
// bytes 255 255; a record whose numeric value is not 0 marks a week, the
// records after it are that week's games ("Visitor at Home").
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace kz {

// The schedule's file name in the pool directory.
inline constexpr const char* kScheduleFile = "NFL.TXT";

// The most games a week may hold (the door's lists hold no more).
inline constexpr int kMaxGames = 100;

// The separator between the visitor and the home team of a game record.
inline constexpr std::string_view kGameSeparator = " at ";

// Reads the records of an open schedule file from where it stands; does not
// own or close the file.
class ScheduleReader {
 public:
  // Reads from `file`, which stays open while the reader is used.
  explicit ScheduleReader(FILE* file) : file_(file) {}

  // True when no byte is left to read.
  bool AtEnd();

  // The next record's text without its terminator. A 255 followed by any
  // other byte belongs to the text with that byte; a file that ends inside a
  // record ends the record there.
  std::string ReadScheduleRecord();

 private:
  FILE* file_;
};

// The record's numeric value: the week of a week marker, 0 for a game.
double RecordValue(std::string_view text);

// The bytes of one record: the text, then 255 255.
std::string ScheduleRecordBytes(std::string_view text);

// Why `text` would not read back as the same record (it ends in a 255 or
// holds two in a row), or "" when it would.
std::string RecordTextFault(std::string_view text);

}  // namespace kz
