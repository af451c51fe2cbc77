#include "door/pool/door_hours.h"

#include <gtest/gtest.h>

#include "common/files.h"
#include "common/test_crash.h"
#include "door/screens/test_pool.h"

namespace kz {
namespace {

// 2024-09-08 is a Sunday; the days after it follow on.
DateTime At(int dayOfSeptember, int hour, int minute = 0) {
  return {2024, 9, dayOfSeptember, hour, minute, 0};
}
constexpr int kSun = 8, kMon = 9, kTue = 10, kWed = 11, kThu = 12, kFri = 13, kSat = 14;

TEST(DoorHours, ClosedFromLockDayFivePmToOpeningDayMidnight) {
  struct Case {
    const char* lock;
    const char* open;
    DateTime when;
    bool open_;
  } cases[] = {
      // The span runs over the end of the week.
      {"SUNDAY", "TUESDAY", At(kSun, 16, 59), true},
      {"SUNDAY", "TUESDAY", At(kSun, 17, 0), false},
      {"SUNDAY", "TUESDAY", At(kMon, 0, 0), false},
      {"SUNDAY", "TUESDAY", At(kMon, 23, 59), false},
      {"SUNDAY", "TUESDAY", At(kTue, 0, 0), true},
      {"SUNDAY", "TUESDAY", At(kWed, 12), true},
      {"SUNDAY", "TUESDAY", At(kSat, 23, 59), true},
      {"SATURDAY", "MONDAY", At(kSat, 16, 59), true},
      {"SATURDAY", "MONDAY", At(kSat, 17, 0), false},
      {"SATURDAY", "MONDAY", At(kSun, 12), false},
      {"SATURDAY", "MONDAY", At(kMon, 0, 0), true},
      // The same day twice: open only on that day before 17:00.
      {"SUNDAY", "SUNDAY", At(kSun, 16, 59), true},
      {"SUNDAY", "SUNDAY", At(kSun, 17, 0), false},
      {"SUNDAY", "SUNDAY", At(kMon, 12), false},
      {"SUNDAY", "SUNDAY", At(kSat, 12), false},
      // The opening day after the lock day within the week: closed exactly
      // over the announced span, open the rest of the week.
      {"MONDAY", "WEDNESDAY", At(kMon, 16, 59), true},
      {"MONDAY", "WEDNESDAY", At(kMon, 17, 0), false},
      {"MONDAY", "WEDNESDAY", At(kTue, 12), false},
      {"MONDAY", "WEDNESDAY", At(kWed, 0, 0), true},
      {"MONDAY", "WEDNESDAY", At(kThu, 12), true},
      {"MONDAY", "WEDNESDAY", At(kSun, 23, 59), true},
      {"THURSDAY", "FRIDAY", At(kThu, 17, 0), false},
      {"THURSDAY", "FRIDAY", At(kFri, 0, 0), true},
      {"THURSDAY", "FRIDAY", At(kWed, 12), true},
  };
  for (const Case& c : cases) {
    TestPool p;
    p.t.door.call.lockDayName = c.lock;
    p.t.door.call.openDayName = c.open;
    p.t.host.SetNow(c.when);
    EXPECT_EQ(DoorHours(p.t.door.call, c.when),
              c.open_ ? DoorHoursAnswer::kOpen : DoorHoursAnswer::kClosed)
        << c.lock << " to " << c.open << " on " << DateText(c.when) << " " << TimeText(c.when);
  }
}

TEST(DoorHours, DayNamesThatAreNoDayFallBack) {
  struct Case {
    const char* lock;
    const char* open;
    int lockDay, openDay;
  } cases[] = {
      {"SUNDAY", "TUESDAY", 6, 1},
      {" SUNDAY", "TUESDAY", 0, 1},  // a blank in front: no day, so MONDAY
      {"FRIDAY", "someday", 4, 4},   // an opening day that is no day: the lock day
      {"", "", 0, 0},
      {"sunday", "WEDNESDAY", 0, 2},  // names are compared exactly
  };
  for (const Case& c : cases) {
    DoorDays days = DoorDayNumbers(c.lock, c.open);
    EXPECT_EQ(days.lockDay, c.lockDay) << c.lock;
    EXPECT_EQ(days.openDay, c.openDay) << c.open;
  }
}

TEST(DoorHours, TheConfiguredDaysEvenWhenClosed) {
  TestPool p;
  EXPECT_EQ(DoorHours(p.t.door.call, At(kMon, 12)), DoorHoursAnswer::kClosed);
  DoorDays days = DoorDayNumbers(p.t.door.call.lockDayName, p.t.door.call.openDayName);
  EXPECT_EQ(days.lockDay, 6);
  EXPECT_EQ(days.openDay, 1);
}

TEST(DoorClosedScreen, ShowsTheHoursThenEndsTheCallWithTheWeekOnFile) {
  TestPool p;
  p.WeekNow(" 4 ", "USER UPDATED", " 1 ");
  p.t.door.player.currentWeek = 3;
  EXPECT_TRUE(p.Call("\r\r", From(Screen::kDoorClosed)));  // Return on both scoreboard screens
  const std::string& sent = p.Sent();
  for (const char* text :
       {"The Door is Closed During Actual Game Play",
        "Results of This Weeks Play and Your Next Weeks", "Picks can been made AFTER 12AM TUESDAY!",
        "Stop Back Soon !!!", "Door Locked SUNDAY 5PM to TUESDAY 12AM",
        "Returning you to THE DEN.  Now where is FRED C the SYSOP ..."})
    EXPECT_NE(sent.find(text), std::string::npos) << text;
  EXPECT_EQ(Count(sent, std::string(40, '\xfe')), 6);  // and one on each scoreboard screen
  EXPECT_EQ(p.t.door.player.currentWeek, 4);
  EXPECT_GE(p.t.host.ElapsedSeconds(), 12);
}

// A node killed while moving the pool to week 5 had already written WEEK.NOW:
// the scoreboard follows the week as it was before that update, 4.
TEST(DoorClosedScreen, TheWeekOnFileIsReadAsBeforeAnUpdateLeftHalfDone) {
  TestPool p;
  p.WeekNow(" 4 ", "USER UPDATED", " 1 ");
  LeaveHalfDoneUpdate({"WEEK.NOW"},
                      [] { WriteFileAtomic("WEEK.NOW", " 5 \r\nUSER UPDATED\r\n 1 \r\n"); });
  EXPECT_TRUE(p.Call("\r\r", From(Screen::kDoorClosed)));
  EXPECT_EQ(p.t.door.player.currentWeek, 4);
  EXPECT_NE(p.Sent().find("Presently on Week 4 of"), std::string::npos);
  EXPECT_EQ(p.dir.Read("WEEK.NOW"), " 4 \r\nUSER UPDATED\r\n 1 \r\n");
}

TEST(DoorClosedScreen, MissingWeekNowGoesToTheErrorTrap) {
  TestPool p;
  DeleteFile("WEEK.NOW");
  EXPECT_TRUE(p.Call("", From(Screen::kDoorClosed)));
  EXPECT_NE(p.dir.Read("KZ-ZUZU.err").find("ERROR 53"), std::string::npos);
}

}  // namespace
}  // namespace kz
