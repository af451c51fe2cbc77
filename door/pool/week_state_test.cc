/*
 * Runs InitWeekState on a test pool and checks both the week it returns and the bytes it leaves on
 * disk. With WEEK.NOW gone it must create the pool, for a week and day count that depend on door
 * hours; with the file present it must only read the first item. LoadWeek puts the result in the
 * player state, and Run tells whether the error trap was reached.
 */
#include "door/pool/week_state.h"

#include <gtest/gtest.h>

#include "door/screens/test_pool.h"

namespace kz {
namespace {

// The door's week as start-up loads it.
void LoadWeek(Door& d) {
  d.player.currentWeek = InitWeekState(d.call, d.clock.Now(), d.player.currentWeek);
}

// 2024-09-08 is a Sunday; the days after it follow on.
constexpr int kSun = 8, kMon = 9, kTue = 10, kWed = 11, kFri = 13, kSat = 14;

TEST(InitWeekState, AnAbsentFileStartsThePoolOnTheDayOfItsWeek) {
  // FirstDayCount turns d = W - S into d + 1 for 0 to 5 and d + 8 for -6 to -2: Friday (4) less
  // Sunday (6) is -2, so day 6. Both 6 and -1 mean the day before S and give 0.
  struct Case {
    const char* lock;
    const char* open;  // the pool's first day S
    int day;           // today W, at noon
    const char* dayCount;
  } cases[] = {
      {"SUNDAY", "WEDNESDAY", kWed, " 1 "},  // W - S = 0
      {"SUNDAY", "TUESDAY", kWed, " 2 "},    // 1
      {"SUNDAY", "TUESDAY", kFri, " 4 "},    // 3
      {"SUNDAY", "TUESDAY", kSun, " 6 "},    // 5
      {"SUNDAY", "MONDAY", kSun, " 0 "},     // 6: not 7
      {"SATURDAY", "SUNDAY", kSat, " 0 "},   // -1
      {"SATURDAY", "SUNDAY", kFri, " 6 "},   // -2
      {"FRIDAY", "SATURDAY", kTue, " 4 "},   // -4
      {"SATURDAY", "SUNDAY", kMon, " 2 "},   // -6
  };
  for (const Case& c : cases) {
    TestPool p;
    DeleteFile("WEEK.NOW");
    DeleteFile("WEEK1.DAT");
    p.t.door.call.startWeek = ReadConfigWeek("1");
    p.t.door.call.lockDayName = c.lock;
    p.t.door.call.openDayName = c.open;
    p.t.door.player.currentWeek = 0;
    // At noon a row whose day is the lock day is still in door hours; from 17:00 on, week 0 and
    // day count 0 would be written instead.
    p.StartAt({2024, 9, c.day, 12, 0, 0});
    LoadWeek(p.t.door);
    EXPECT_EQ(p.dir.Read("WEEK.NOW"), std::string(" 1 \r\nCOMMENT\r\n") + c.dayCount + "\r\n")
        << c.lock << "/" << c.open << " on the " << c.day << "th";
    EXPECT_EQ(p.dir.Read("WEEK1.DAT"), "");
    EXPECT_EQ(p.t.door.player.currentWeek, 1);
  }
}

TEST(InitWeekState, AnAbsentFileWhileClosedGivesWeekZero) {
  TestPool p;
  DeleteFile("WEEK.NOW");
  p.t.door.player.currentWeek = 0;
  // Monday falls in the closed span of the test pool's days, SUNDAY to TUESDAY, so the week passed
  // in is kept and startWeek is not used.
  p.StartAt({2024, 9, kMon, 12, 0, 0});
  LoadWeek(p.t.door);
  EXPECT_EQ(p.dir.Read("WEEK.NOW"), " 0 \r\nCOMMENT\r\n 0 \r\n");
  EXPECT_EQ(p.dir.Read("WEEK0.DAT"), "");
  EXPECT_EQ(p.t.door.player.currentWeek, 0);
}

TEST(InitWeekState, ThePoolStartsAtTheConfiguredWeek) {
  TestPool p;
  DeleteFile("WEEK.NOW");
  p.t.door.call.startWeek = ReadConfigWeek("3");
  LoadWeek(p.t.door);
  // Day count 2 means the test pool's own clock stands one day after the opening day.
  EXPECT_EQ(p.dir.Read("WEEK.NOW"), " 3 \r\nCOMMENT\r\n 2 \r\n");
  EXPECT_EQ(p.dir.Read("WEEK3.DAT"), "");
  EXPECT_EQ(p.t.door.player.currentWeek, 3);
}

TEST(InitWeekState, AnExistingFileGivesTheWeekOfItsFirstItem) {
  struct Case {
    const char* bytes;
    int week;
  } cases[] = {
      {" 6 \r\nUSER UPDATED\r\n 1 \r\n", 6},  // as the door writes it
      {"6\r\nCOMMENT\r\n3\r\n", 6},           // as the maintenance program writes it
      {"5,junk\r\n", 5},
      {"\"7\"\r\n", 7},
      {"junk\r\nmore junk", 0},
      {"\xff\xfe\x01", 0},
  };
  for (const Case& c : cases) {
    TestPool p;
    p.dir.Write("WEEK.NOW", c.bytes);
    // No case expects 99, so a week left unset would show.
    p.t.door.player.currentWeek = 99;
    EXPECT_FALSE(p.t.Run(LoadWeek)) << c.bytes;
    EXPECT_EQ(p.t.door.player.currentWeek, c.week) << c.bytes;
    EXPECT_EQ(p.dir.Read("WEEK.NOW"), c.bytes);  // only read
  }
}

TEST(InitWeekState, AnEmptyFileOrAWeekBeyondItsFieldGoToTheErrorTrap) {
  struct Case {
    const char* bytes;
    const char* error;
  } cases[] = {{"99999\r\nCOMMENT\r\n1\r\n", "ERROR 6 "}, {"", "ERROR 62 "}};
  // The first item of 99999 overflows the week, and an empty file has no first item; both errors
  // leave InitWeekState before it writes anything.
  for (const Case& c : cases) {
    TestPool p;
    p.dir.Write("WEEK.NOW", c.bytes);
    EXPECT_TRUE(p.t.Run(LoadWeek));
    EXPECT_NE(p.dir.Read("KZ-ZUZU.err").find(c.error), std::string::npos) << c.bytes;
    EXPECT_EQ(p.dir.Read("WEEK.NOW"), c.bytes);
  }
}

}  // namespace
}  // namespace kz
