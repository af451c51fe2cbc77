/*
 * Pins the day arithmetic to known dates, and the name lookup and text forms to exact results.
 */
#include "common/calendar.h"

#include <gtest/gtest.h>

namespace kz {
namespace {

TEST(JulianDay, NumbersTheWeekdaysFromMonday) {
  EXPECT_EQ(JulianDay(2000, 1, 1), 2451545);
  struct Case {
    int y, m, d, weekday;
  } cases[] = {
      {1999, 12, 31, 4},  // Friday
      {2000, 1, 1, 5},    // Saturday
      {2000, 1, 3, 0},    // Monday
      {1994, 9, 12, 0},   // Monday
      {2000, 2, 29, 1},   // Tuesday, a leap day
      {2000, 3, 1, 2},    // Wednesday
  };
  for (const auto& c : cases) {
    DateTime t;
    t.year = c.y, t.month = c.m, t.day = c.d;
    EXPECT_EQ(Weekday(t), c.weekday) << c.y << "-" << c.m << "-" << c.d;
    EXPECT_STREQ(kDayNames[Weekday(t)], kDayNames[c.weekday]);
  }
  // 2000 is divisible by 400 and so has a leap day: the 29th lies between these two dates.
  EXPECT_EQ(JulianDay(2000, 3, 1) - JulianDay(2000, 2, 28), 2);
}

TEST(DayNumber, MatchesTheTableExactlyOrFallsBack) {
  EXPECT_EQ(DayNumber("MONDAY", 3), 0);
  EXPECT_EQ(DayNumber("SUNDAY", 0), 6);
  // None of the fallbacks from here on is 6, so a lookup that trimmed blanks or ignored case would
  // be caught.
  EXPECT_EQ(DayNumber(" SUNDAY", 2), 2);
  EXPECT_EQ(DayNumber("SUNDAY ", 2), 2);
  EXPECT_EQ(DayNumber("sunday", 4), 4);
  EXPECT_EQ(DayNumber("", 1), 1);
}

TEST(DateTimeTexts, TwoDigitFieldsAndAFourDigitYear) {
  DateTime t;
  t.year = 1994, t.month = 9, t.day = 2, t.hour = 3, t.minute = 4, t.second = 5;
  EXPECT_EQ(DateText(t), "09-02-1994");
  EXPECT_EQ(TimeText(t), "03:04:05");
  t.hour = 23, t.minute = 10, t.second = 59;
  EXPECT_EQ(TimeText(t), "23:10:59");
  // The fraction is still its default 0, so the sum is 82800 + 600 + 59 = 83459.
  EXPECT_DOUBLE_EQ(SecondsOfDay(t), 23 * 3600 + 10 * 60 + 59);
}

}  // namespace
}  // namespace kz
