// Quoted records: the two-item lines of the pool's lists ("NAME"," 7"),
// written quoted and read back item by item.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kz {

// One entry of a pool list: a name and its text (a score, picks, wins).
struct Pair {
  std::string name;
  std::string text;
  bool operator==(const Pair&) const = default;
};

// Reads items from a file's bytes as the pool's readers do: an item in
// double quotes is the text between them (anything up to the next comma or
// line end after the closing quote is dropped); an unquoted item runs to
// the next comma or line end, surrounding blanks removed. Line ends
// separate items like commas.
class ItemReader {
 public:
  // Reads `bytes`, which must outlive the reader.
  explicit ItemReader(std::string_view bytes) : bytes_(bytes) {}

  // True when no item is left (only blanks and line ends remain).
  bool AtEnd() const;

  // The next item; throws RunTimeError 62 when none is left.
  std::string Next();

  // Next, as a view of the bytes (an item is always a piece of them).
  std::string_view NextView();

  // The next two items as a record; throws RunTimeError 62 past the end.
  Pair NextPair();

 private:
  std::string_view bytes_;
  size_t pos_ = 0;
};

// Makes a name safe to store in a quoted record: a double quote becomes a
// single quote and control characters become blanks, so that no name can
// change a record's layout.
std::string SafeName(std::string_view name);

// One quoted record with its line end: "a","b" CR LF.
std::string QuotedRecord(std::string_view a, std::string_view b);

// The score text of a count as a record holds it (ScoreText: " 7", "-2"),
// written into `buffer` without a string of its own.
std::string_view CountText(int64_t value, char (&buffer)[24]);

// QuotedRecord(a, b) appended to `out`.
void AppendQuotedRecord(std::string& out, std::string_view a, std::string_view b);

// Every record of a two-item file's bytes, with room for `spare` more;
// throws RunTimeError 62 when they end inside a record.
std::vector<Pair> ParsePairs(std::string_view bytes, size_t spare = 0);

// Reads every record of a two-item file (throws RunTimeError when it is
// missing, 62 when it ends inside a record).
std::vector<Pair> ReadPairs(std::string_view path);

// Reads records until the end, the first unreadable record or `limit`
// records; a missing file gives none. Never throws.
std::vector<Pair> ReadPairsTolerant(std::string_view path, size_t limit);

// The bytes of `pairs` written as quoted records.
std::string PairsText(const std::vector<Pair>& pairs);

// Replaces the file with the pairs as quoted records (atomically).
void WritePairs(std::string_view path, const std::vector<Pair>& pairs);

// Appends one quoted record with a single write.
void AppendRecord(std::string_view path, std::string_view a, std::string_view b);

// Copies a two-item file record by record into `to`, in quoted form.
void CopyRecords(std::string_view from, std::string_view to);

}  // namespace kz
