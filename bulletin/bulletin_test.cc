#include "bulletin/bulletin.h"

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "common/test_dir.h"

namespace kz {
namespace {

using ::testing::SizeIs;

std::string Blanks(size_t n) { return std::string(n, ' '); }

BullConfig StandardConfig() {
  BullConfig c;
  c.totalWeeks = "17";
  c.openDayName = "TUESDAY";
  c.lockDayName = "SUNDAY";
  return c;
}

TEST(AsciiBulletin, TitleCentredWithOrWithoutComment) {
  struct Case {
    const char* name;
    std::string comment;
    std::string title;
  } cases[] = {
      // "THE DE DUVI" is 11 long: (80 - 11) div 2 = 34.
      {"no comment", "", Blanks(34) + "THE DE DUVI"},
      // 11 + 10 + 2 = 23 long: 57 div 2 = 28.
      {"comment", "GO", Blanks(28) + "THE DE DUVI   ----   GO"},
      // 11 + 10 + 57 = 78: one blank; 79: none (1 div 2); 80 and more unchanged.
      {"78 long", std::string(57, 'C'), " THE DE DUVI   ----   " + std::string(57, 'C')},
      {"79 long", std::string(58, 'C'), "THE DE DUVI   ----   " + std::string(58, 'C')},
      {"80 long", std::string(59, 'C'), "THE DE DUVI   ----   " + std::string(59, 'C')},
      {"90 long", std::string(69, 'C'), "THE DE DUVI   ----   " + std::string(69, 'C')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BullConfig config = StandardConfig();
    config.menuComment = c.comment;
    EXPECT_EQ(AsciiBulletinLines(config, 5, {})[1], c.title);
  }
}

TEST(AsciiBulletin, WeekAndDayLines) {
  struct Case {
    const char* name;
    int64_t week;
    std::string total, open, lock;
    std::string weekLine, dayLine;
  } cases[] = {
      // "...Week 5 of a TOTAL of 17 to be Played!" is 65 long: 7 blanks; the
      // day line is 31 + 7 + 4 + 6 + 7 = 55 long: 12 blanks.
      {"standard", 5, "17", "TUESDAY", "SUNDAY",
       Blanks(7) + "THE DE DUVI is Presently on Week 5 of a TOTAL of 17 to be Played!",
       Blanks(12) + "The Door Is Open For Play From TUESDAY to SUNDAY at 5PM"},
      // A negative week has its minus sign in the blank's place; blanks
      // around the total and the day names stay (32 + 2 + 15 + 4 + 14 = 67
      // long: 6 blanks; 31 + 8 + 4 + 8 + 7 = 58: 11).
      {"blanks kept, negative week", -2, " 17 ", " MONDAY ", "FRIDAY  ",
       Blanks(6) + "THE DE DUVI is Presently on Week-2 of a TOTAL of  17  to be Played!",
       Blanks(11) + "The Door Is Open For Play From  MONDAY  to FRIDAY   at 5PM"},
      // Week 12 of an empty total: 32 + 3 + 15 + 14 = 64 long: 8; empty day
      // names: 31 + 4 + 7 = 42: 19.
      {"empty total", 12, "", "", "",
       Blanks(8) + "THE DE DUVI is Presently on Week 12 of a TOTAL of  to be Played!",
       Blanks(19) + "The Door Is Open For Play From  to  at 5PM"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BullConfig config;
    config.totalWeeks = c.total;
    config.openDayName = c.open;
    config.lockDayName = c.lock;
    std::vector<std::string> lines = AsciiBulletinLines(config, c.week, {});
    ASSERT_THAT(lines, SizeIs(22));
    EXPECT_EQ(lines[19], c.weekLine);
    EXPECT_EQ(lines[20], c.dayLine);
  }
}

TEST(AsciiBulletin, EmptyPoolGivesBlankRowsOfFullWidth) {
  std::vector<std::string> lines = AsciiBulletinLines(StandardConfig(), 1, {});
  ASSERT_THAT(lines, SizeIs(22));
  for (int i = 6; i <= 10; ++i) EXPECT_EQ(lines[i], Blanks(72)) << "line " << i + 1;
  for (int i = 14; i <= 17; ++i) EXPECT_EQ(lines[i], Blanks(59)) << "line " << i + 1;
  // The rule: 5 blanks, then 70 times byte 205.
  for (int i : {3, 5, 11, 18, 21}) EXPECT_EQ(lines[i], Blanks(5) + std::string(70, '\xCD'));
  EXPECT_EQ(lines[12], Blanks(27) + "--- TOP WEEKLY WINNERS ---");
}

TEST(StandingsRows, ColumnsCutAndFilled) {
  struct Case {
    const char* name;
    std::vector<Pair> lastWeek, overall;
    std::vector<std::string> rows;  // rows 1 .. rows.size(); the rest as said below
  } cases[] = {
      {"one each",
       {{"JOHN SMITH", " 12"}},
       {{"MARY JONES", " 50"}},
       // 4 + 22 name + "    12" + 12 + 22 name + "   50 " = 72.
       {"    JOHN SMITH" + Blanks(12) + "    12" + Blanks(12) + "MARY JONES" + Blanks(12) +
        "   50 "}},
      {"long names cut to 22",
       {{"ABCDEFGHIJKLMNOPQRSTUVWXYZ", " 1"}},
       {{"ABCDEFGHIJKLMNOPQRSTUVWXYZ", " 1"}},
       {"    ABCDEFGHIJKLMNOPQRSTUV"
        "    1 " +
        Blanks(12) +
        "ABCDEFGHIJKLMNOPQRSTUV"
        "   1  "}},
      // " 100" is four characters: the weekly column shows " 10", the
      // overall one all of " 100"; wider texts are cut the same way.
      {"wide scores cut",
       {{"A", " 100"}, {"B", " 12345"}},
       {{"A", " 100"}, {"B", " 12345"}},
       {"    A" + Blanks(21) + "    10" + Blanks(12) + "A" + Blanks(21) + "   100",
        "    B" + Blanks(21) + "    12" + Blanks(12) + "B" + Blanks(21) + "   123"}},
      // Last week shorter: its entries 2-5 are 30 blanks each, so the row is
      // 4 + 22 + 6 + 12 = 44 blanks and then the overall entry.
      {"short weekly list",
       {{"A", " 9"}},
       {{"A", " 9"}, {"B", " 8"}, {"C", " 7"}},
       {"    A" + Blanks(21) + "    9 " + Blanks(12) + "A" + Blanks(21) + "   9  ",
        Blanks(44) + "B" + Blanks(21) + "   8  ", Blanks(44) + "C" + Blanks(21) + "   7  "}},
      // Empty names and scores are shown as blanks like any other.
      {"empty name and score", {{"", ""}}, {{"", " 0"}}, {Blanks(66) + "   0  "}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> rows = StandingsRows(c.lastWeek, c.overall);
    ASSERT_THAT(rows, SizeIs(5));
    for (size_t j = 0; j < 5; ++j) {
      EXPECT_EQ(rows[j].size(), 72u) << "row " << j + 1;
      if (j < c.rows.size()) EXPECT_EQ(rows[j], c.rows[j]) << "row " << j + 1;
      else EXPECT_EQ(rows[j], Blanks(72)) << "row " << j + 1;
    }
  }
}

TEST(TopWeeklyRows, ColumnsCutAndFilled) {
  std::vector<std::string> rows =
      TopWeeklyRows({{"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123", " 3"}, {"BOB", "1"}, {"WIDE", "12345678"}});
  ASSERT_THAT(rows, SizeIs(4));
  EXPECT_EQ(rows[0], Blanks(20) + "ABCDEFGHIJKLMNOPQRSTUVWXY" + Blanks(8) + " 3    ");
  EXPECT_EQ(rows[1], Blanks(20) + "BOB" + Blanks(22) + Blanks(8) + "1     ");
  EXPECT_EQ(rows[2], Blanks(20) + "WIDE" + Blanks(21) + Blanks(8) + "123456");
  EXPECT_EQ(rows[3], Blanks(59));
}

// Writes `count` records "NAME n"," n" (n from 1) to a list file.
void WriteRecords(const TestDir& dir, const std::string& file, int count) {
  std::string bytes;
  for (int n = 1; n <= count; ++n)
    bytes += "\"NAME " + std::to_string(n) + "\",\" " + std::to_string(n) + "\"\r\n";
  dir.Write(file, bytes);
}

TEST(LoadBulletinLists, ReadsWhatItCanAndNeverFails) {
  struct Case {
    const char* name;
    const char* weekly;  // WEEKLY.DAT, nullptr: no file
    size_t lastWeek;     // entries read from it
  } cases[] = {
      {"missing", nullptr, 0},
      {"empty", "", 0},
      {"two records", "\"A\",\" 9\"\r\n\"B\",\" 8\"\r\n", 2},
      {"LF line ends, no last line end", "\"A\",\" 9\"\n\"B\",\" 8\"", 2},
      {"unquoted items", "A , 9\r\nB,8\r\n", 2},
      // The third record has no score: the list keeps the two before it.
      {"cut short", "\"A\",\" 9\"\r\n\"B\",\" 8\"\r\n\"C\"\r\n", 2},
      {"blank lines at the end", "\"A\",\" 9\"\r\n\r\n  \r\n", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestDir dir;
    if (c.weekly) dir.Write("WEEKLY.DAT", c.weekly);
    BulletinLists lists = LoadBulletinLists();
    EXPECT_THAT(lists.lastWeek, SizeIs(c.lastWeek));
    EXPECT_THAT(lists.overall, SizeIs(0));
    EXPECT_THAT(lists.topWeekly, SizeIs(0));
  }
}

TEST(LoadBulletinLists, UnquotedItemsAreTrimmed) {
  TestDir dir;
  dir.Write("WEEKLY.DAT", "  A B , 9 \r\n");
  EXPECT_EQ(LoadBulletinLists().lastWeek, (std::vector<Pair>{{"A B", "9"}}));
}

TEST(LoadBulletinLists, LongListsAndOtherCasesOfNames) {
  TestDir dir;
  // Copied from an old board: names in lower case.
  WriteRecords(dir, "weekly.dat", 250);
  WriteRecords(dir, "Kz-Zuzu.Dat", 201);
  WriteRecords(dir, "weekly.win", 300);
  BulletinLists lists = LoadBulletinLists();
  ASSERT_THAT(lists.lastWeek, SizeIs(200));
  EXPECT_EQ(lists.lastWeek[0], (Pair{"NAME 1", " 1"}));
  EXPECT_EQ(lists.lastWeek[199], (Pair{"NAME 200", " 200"}));
  EXPECT_THAT(lists.overall, SizeIs(200));
  ASSERT_THAT(lists.topWeekly, SizeIs(4));
  EXPECT_EQ(lists.topWeekly[3], (Pair{"NAME 4", " 4"}));
}

TEST(CentredLine, RoundsDown) {
  EXPECT_EQ(CentredLine("ABC"), Blanks(38) + "ABC");  // 77 div 2
  EXPECT_EQ(CentredLine("ABCD"), Blanks(38) + "ABCD");
  EXPECT_EQ(CentredLine(""), Blanks(40));
  EXPECT_EQ(CentredLine(std::string(80, 'x')), std::string(80, 'x'));
}

}  // namespace
}  // namespace kz
