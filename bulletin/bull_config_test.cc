/*
 * Pins down how each configuration line is trimmed, upper-cased or rounded, and which week is
 * reported for the various states of WEEK.NOW. The configuration tests work on lines in memory,
 * while the week tests write real files into a scratch directory.
 */
#include "bulletin/bull_config.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/test_dir.h"

namespace kz {
namespace {

// Thirteen configuration lines with lines 5-8, 10, 11 and 13 given.
std::vector<std::string> ConfigLines(const std::string& ascii, const std::string& ansi,
                                     const std::string& start, const std::string& total,
                                     const std::string& open, const std::string& lock,
                                     const std::string& comment) {
  // The position in this list is what the parser goes by, so the fixed fillers must stay even
  // where no test looks at them.
  return {"0",   "DOOR.SYS", "SYSOP", "BBS", ascii, ansi,   start,
          total, "TRUST",    open,    lock,  "NO",  comment};
}

// The inputs carry blanks on both sides so that the three treatments can be told apart: trimmed
// for the paths, kept for the total and the day names, cut only on the right for the comment.
TEST(ParseBullConfig, EachLineTreatedAsTheGeneratorReadsIt) {
  BullConfig c = ParseBullConfig(ConfigLines("  /bbs/Bull.Asc  ", " bull.ans", " 2.5 ", " 17 ",
                                             " tuesday ", "SunDay\x84  ", "  Go Team  "));
  EXPECT_EQ(c.asciiBulletinPath, "/bbs/Bull.Asc");  // trimmed, case kept
  EXPECT_EQ(c.ansiBulletinPath, "bull.ans");
  EXPECT_EQ(c.startWeek, 2);                 // 2.5 to the even neighbour
  EXPECT_EQ(c.totalWeeks, " 17 ");           // exactly as read
  EXPECT_EQ(c.openDayName, " TUESDAY ");     // upper-cased, blanks kept
  EXPECT_EQ(c.lockDayName, "SUNDAY\x84  ");  // a-z only
  EXPECT_EQ(c.menuComment, "  GO TEAM");     // trailing blanks off
}

TEST(ParseBullConfig, StartWeekAndComment) {
  // The halves 3.5 and -1.5 go to the even neighbours 4 and -2, and text without a leading number
  // counts as 0. The word COMMENT in whatever case means no comment, but only as the whole text
  // once trailing blanks are off, so COMMENTS stays.
  struct Case {
    std::string start;
    int64_t week;
    std::string comment, menuComment;
  } cases[] = {
      {"3.5", 4, "COMMENT", ""},
      {"7", 7, "comment   ", ""},
      {"  12abc", 12, "Comment", ""},
      {"x", 0, " COMMENT", " COMMENT"},  // a leading blank makes it a comment
      {"-1.5", -2, "COMMENTS", "COMMENTS"},
      {"", 0, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start + "|" + c.comment);
    BullConfig config =
        ParseBullConfig(ConfigLines("A", "B", c.start, "17", "MONDAY", "SUNDAY", c.comment));
    EXPECT_EQ(config.startWeek, c.week);
    EXPECT_EQ(config.menuComment, c.menuComment);
  }
}

TEST(CurrentWeek, FromTheFirstLineOfWeekNowElseTheStartWeek) {
  struct Case {
    const char* name;
    const char* weekNow;  // nullptr: no file
    int64_t week;
  } cases[] = {
      {"missing", nullptr, 9},
      {"empty", "", 9},
      {"written by the door", " 6 \r\nUSER UPDATED\r\n 1 \r\n", 6},
      {"written back by maintenance", "6\r\nCOMMENT\r\n 3 \r\n", 6},
      {"first line only", " 4 \n", 4},
      {"half to even down", "2.5\r\n", 2},
      {"half to even up", "3.5\r\n", 4},
      {"not a number", "WEEK\r\nCOMMENT\r\n 1 \r\n", 0},
      {"empty first line", "\r\nCOMMENT\r\n 1 \r\n", 0},
      {"too large", "99999999999999999999999\r\n", INT64_MAX},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Made anew for each case, so that no WEEK.NOW is left over from the one before.
    TestDir dir;
    if (c.weekNow) dir.Write("WEEK.NOW", c.weekNow);
    // No case has 9 in its file, so a 9 can only be the fallback start week.
    EXPECT_EQ(CurrentWeek(9), c.week);
  }
}

TEST(CurrentWeek, FoundWhateverTheCaseOfItsName) {
  TestDir dir;
  dir.Write("week.now", " 11 \r\nCOMMENT\r\n 2 \r\n");
  // The start week 1 differs from the file's 11, so a file that was not found would show.
  EXPECT_EQ(CurrentWeek(1), 11);
}

}  // namespace
}  // namespace kz
