/*
 * Checks quoted records from the smallest part up: the text of a count, one record, the item
 * reader on strings in memory, then the functions that work on files. The file tests make a
 * TestDir before they use a relative file name, and compare the bytes written through one side
 * with those read through the other. For large lists the expected records come from a plain parse
 * of the same bytes in memory.
 */
#include "common/records.h"

#include <gtest/gtest.h>

#include "common/errors.h"
#include "common/test_dir.h"
#include "common/text.h"

namespace kz {

// Lets a failed comparison show both items. It stands in kz itself, not in the unnamed namespace
// below, because the test library finds it by the namespace of Pair.
void PrintTo(const Pair& p, std::ostream* os) {
  *os << "(\"" << p.name << "\", \"" << p.text << "\")";
}

namespace {

TEST(CountText, IsTheScoreTextOfTheCount) {
  // The two extremes need the most room: a sign or blank and 19 digits, 20 of the buffer's 24
  // bytes.
  const std::pair<int64_t, std::string_view> cases[] = {{0, " 0"},
                                                        {7, " 7"},
                                                        {16, " 16"},
                                                        {-2, "-2"},
                                                        {1234567890123, " 1234567890123"},
                                                        {INT64_MIN, "-9223372036854775808"},
                                                        {INT64_MAX, " 9223372036854775807"}};
  for (const auto& [value, text] : cases) {
    // The view returned points into this buffer, so the buffer must live until the comparison is
    // done.
    char buffer[24];
    EXPECT_EQ(CountText(value, buffer), text) << value;
  }
}

TEST(QuotedRecord, WritesBothItemsQuotedWithNothingAdded) {
  EXPECT_EQ(QuotedRecord("JOHN SMITH", " 7"), "\"JOHN SMITH\",\" 7\"\r\n");
  EXPECT_EQ(QuotedRecord("", ""), "\"\",\"\"\r\n");
}

// Lines a sysop's editor or an older version may leave: each reads back as
// the one record shown.
TEST(ItemReader, ReadsOddButLegalLinesItemByItem) {
  struct Case {
    const char* line;
    Pair pair;
  } cases[] = {
      {"\"JOHN SMITH\",\" 7\"\r\n", {"JOHN SMITH", " 7"}},
      {"\"JOHN SMITH\",\" 7\"\n", {"JOHN SMITH", " 7"}},
      {"\"JOHN SMITH\",\" 7\"", {"JOHN SMITH", " 7"}},          // no line end
      {"  \"A B\"  ,  \" 3\"  \r\n", {"A B", " 3"}},            // blanks outside
      {"\"SMITH, JOHN\",\" 12\"\r\n", {"SMITH, JOHN", " 12"}},  // comma inside
      {"  JOHN SMITH  ,   7  \r\n", {"JOHN SMITH", "7"}},       // unquoted
      {"\"JOHN\",7\r\n", {"JOHN", "7"}},
      {"\"\",\"\"\r\n", {"", ""}},                // both empty
      {"\"A\",\r\n\"B\"\r\n", {"A", "B"}},        // item on next line
      {"\"A\"junk,\" 4\"tail\r\n", {"A", " 4"}},  // after the quote
      {"\"JO\"HN\",\" 1\"\r\n", {"JO", " 1"}},
      {"\"SYSOP's Computer!\",\"1221\"\r\n", {"SYSOP's Computer!", "1221"}},
      {"\r\n\r\n\"A\",\" 1\"\r\n\r\n", {"A", " 1"}},                // blank lines
      {"\"A\",\" 1\"\r\n\x1a", {"A", " 1"}},                        // DOS end mark
      {"\"  JOHN  \",\" 7 \"\r\n", {"  JOHN  ", " 7 "}},            // blanks inside kept
      {",\" 7\"\r\n", {"", " 7"}},                                  // empty unquoted name
      {"JOHN SMITH,\" 7\"\r\n", {"JOHN SMITH", " 7"}},              // one of each
      {"\"JOHN\"\r\n\" 7\"\r\n", {"JOHN", " 7"}},                   // one item a line
      {"\"M\x81LLER \xfe\",\" 3\"\r\n", {"M\x81LLER \xfe", " 3"}},  // cp437 bytes
  };
  for (const auto& c : cases) {
    ItemReader r(c.line);
    // A line that opens with a comma is not at its end: the comma closes an empty first item.
    ASSERT_FALSE(r.AtEnd()) << c.line;
    EXPECT_EQ(r.NextPair(), c.pair) << c.line;
    // The pair must use up the line: blank lines and the DOS end mark left behind count as
    // nothing.
    EXPECT_TRUE(r.AtEnd()) << c.line;
  }
}

// If the item ran on to the next quote, it would swallow the line end and MARY's name, and \" 3\"
// would be taken for the second item.
TEST(ItemReader, MissingClosingQuoteEndsTheItemAtItsLineEnd) {
  ItemReader bad("\"JOHN SMITH\r\n\"MARY\",\" 3\"\r\n");
  EXPECT_EQ(bad.Next(), "JOHN SMITH");
  EXPECT_EQ(bad.NextPair(), (Pair{"MARY", " 3"}));
  EXPECT_TRUE(bad.AtEnd());
}

TEST(ItemReader, ThrowsPastTheEnd) {
  ItemReader r("\"A\"\r\n");
  EXPECT_EQ(r.Next(), "A");
  EXPECT_TRUE(r.AtEnd());
  try {
    r.Next();
    ADD_FAILURE() << "read past the end";
  } catch (const RunTimeError& e) {
    EXPECT_EQ(e.code, kReadPastEnd);
  }
}

TEST(Pairs, WrittenListsReadBackWithTheirScores) {
  TestDir dir;
  std::vector<Pair> pairs{
      {"JOHN SMITH", ScoreText(7)}, {"", ScoreText(0)}, {"MARY", ScoreText(12)}};
  WritePairs("KZ-ZUZU.DAT", pairs);
  EXPECT_EQ(dir.Read("KZ-ZUZU.DAT"),
            "\"JOHN SMITH\",\" 7\"\r\n\"\",\" 0\"\r\n\"MARY\",\" 12\"\r\n");
  // The lower-case name must find the file written in upper case.
  auto back = ReadPairs("kz-zuzu.dat");
  EXPECT_EQ(back, pairs);
  EXPECT_EQ(ScoreValue(back[2].text), 12);
}

TEST(Pairs, ReadPairsFailsOnARecordCutShortOrAMissingFile) {
  TestDir dir;
  dir.Write("WEEKLY.DAT", "\"A\",\" 1\"\r\n\"B\"\r\n");
  try {
    ReadPairs("WEEKLY.DAT");
    ADD_FAILURE() << "a record cut short was read";
  } catch (const RunTimeError& e) {
    EXPECT_EQ(e.code, 62);
    EXPECT_EQ(std::string(e.what()), "WEEKLY.DAT: read past the end of a file");  // names it
  }
  // B has no second item, so NextPair throws before anything is added: ReadPairs gives up the
  // whole list, the tolerant reader keeps A.
  EXPECT_EQ(ReadPairsTolerant("WEEKLY.DAT", 200), (std::vector<Pair>{{"A", " 1"}}));
  EXPECT_THROW(ReadPairs("NONE.DAT"), RunTimeError);
  EXPECT_TRUE(ReadPairsTolerant("NONE.DAT", 200).empty());
}

// The records of a whole file up to the first unreadable one.
std::vector<Pair> ParsePairsUpTo(std::string_view bytes) {
  ItemReader reader(bytes);
  std::vector<Pair> pairs;
  // A record enters the list only once both its items are read, so what is left after a throw is
  // whole records.
  try {
    while (!reader.AtEnd()) pairs.push_back(reader.NextPair());
  } catch (const RunTimeError&) {
  }
  return pairs;
}

TEST(Pairs, TolerantReaderStopsAtTheLimit) {
  TestDir dir;
  std::string bytes;
  for (int i = 0; i < 205; ++i) bytes += QuotedRecord("P" + std::to_string(i), ScoreText(i));
  dir.Write("KZ-ZUZU.DAT", bytes);
  auto pairs = ReadPairsTolerant("KZ-ZUZU.DAT", 200);
  ASSERT_EQ(pairs.size(), 200u);
  EXPECT_EQ(pairs.back(), (Pair{"P199", " 199"}));
}

// A large list is read only as far as the records asked for, with the
// same records as reading it whole, wherever they lie; a damaged record
// stops the reader at the same place.
TEST(Pairs, TolerantReaderOfALargeListReadsTheSameRecords) {
  TestDir dir;
  std::vector<Pair> pairs;
  // About 619,000 bytes, so the tolerant reader's first piece of 65536 holds only the first 3332
  // records.
  for (int i = 0; i < 30000; ++i)
    pairs.push_back({"PLAYER " + std::to_string(i), ScoreText(i % 7)});
  std::string bytes = PairsText(pairs);
  std::string damaged = bytes;
  // One item too many shifts the pairing: CUT SHORT takes PLAYER 5000 as its text, and that
  // player's score becomes the name before PLAYER 5001.
  damaged.insert(bytes.find("\"PLAYER 5000\""), "\"CUT SHORT\"\r\n");
  // Searched in the damaged text itself, since the insertion has moved everything behind it.
  damaged.erase(damaged.find("\"PLAYER 9000\""));
  damaged += "\"LAST\"";  // a name without its score at the end
  for (const std::string& file : {bytes, damaged}) {
    dir.Write("KZ-ZUZU.DAT", file);
    std::vector<Pair> whole = ParsePairsUpTo(file);
    // In the undamaged list, limits to 2000 end in the first piece, 5000 needs the second, 8999
    // the third, and 30000 the whole file; 40000 asks for more than there is.
    for (size_t limit : {1, 10, 200, 2000, 5000, 8999, 30000, 40000}) {
      std::vector<Pair> expected(whole.begin(), whole.begin() + std::min(limit, whole.size()));
      EXPECT_EQ(ReadPairsTolerant("KZ-ZUZU.DAT", limit), expected) << limit;
    }
  }
}

TEST(Pairs, AppendAndCopyKeepEveryRecordInQuotedForm) {
  TestDir dir;
  AppendRecord("WEEK5.DAT", "JOHN", "1201");
  // An unquoted line with blanks and a bare LF: the copy parses it and writes it anew, quoted and
  // with CR LF.
  dir.Write("WEEK5.DAT", dir.Read("WEEK5.DAT") + " MARY , 2210\n");  // hand-edited
  AppendRecord("WEEK5.DAT", "ANN", "0000");
  CopyRecords("WEEK5.DAT", "WEEK5.BAK");
  EXPECT_EQ(dir.Read("WEEK5.BAK"),
            "\"JOHN\",\"1201\"\r\n\"MARY\",\"2210\"\r\n\"ANN\",\"0000\"\r\n");
}

TEST(SafeName, NoNameCanBreakARecord) {
  // CR and LF become one blank each, so the length stays. A comma may stay too, as the quotes
  // around the item shield it.
  EXPECT_EQ(SafeName("JOE \"THE BEAR\"\r\nX"), "JOE 'THE BEAR'  X");
  std::string line = QuotedRecord(SafeName("A\"B,C"), " 1");
  ItemReader r(line);
  EXPECT_EQ(r.NextPair(), (Pair{"A'B,C", " 1"}));
}

}  // namespace
}  // namespace kz
