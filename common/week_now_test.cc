#include "common/week_now.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "common/errors.h"
#include "common/test_dir.h"

namespace kz {
namespace {

TEST(WeekNow, ReadsThreeWholeLinesOfEitherLineEnd) {
  struct Case {
    const char* bytes;
    WeekState state;
  } cases[] = {
      {" 6 \r\nUSER UPDATED\r\n 1 \r\n", {" 6 ", WeekStatus::kUserUpdated, " 1 "}},
      {"6\nNEED UPDATE\n 9 \n", {"6", WeekStatus::kNeedUpdate, " 9 "}},
      {"1\r\nCOMMENT\r\n1", {"1", WeekStatus::kComment, "1"}},  // last line without its end
      {" 6 \r\n\r\n\r\nmore\r\n", {" 6 ", WeekStatus::kOther, "", ""}},  // empty lines count
      // The words are matched whole: any other line is kept as it was.
      {"6\r\n need update \r\n 9 \r\n", {"6", WeekStatus::kOther, " 9 ", " need update "}},
      {"6\r\nNEED UPDATE \r\n 9 \r\n", {"6", WeekStatus::kOther, " 9 ", "NEED UPDATE "}},
  };
  for (const auto& c : cases) {
    TestDir dir;
    dir.Write("WEEK.NOW", c.bytes);
    WeekState s = ReadWeekNow();
    EXPECT_EQ(s.week, c.state.week) << c.bytes;
    EXPECT_EQ(s.status, c.state.status) << c.bytes;
    EXPECT_EQ(s.day, c.state.day) << c.bytes;
    EXPECT_EQ(s.otherStatus, c.state.otherStatus) << c.bytes;
  }
}

// What was read is written back byte for byte, an unknown status line too.
TEST(WeekNow, RewritesTheLinesAsRead) {
  for (const char* bytes :
       {"5\r\nUSER UPDATED\r\n 3 \r\n", "5\r\nNEED UPDATE\r\n 9 \r\n", "5\r\nCOMMENT\r\n 1 \r\n",
        "5\r\nneed update\r\n 9 \r\n", "5\r\n\r\n 9 \r\n"}) {
    TestDir dir;
    dir.Write("WEEK.NOW", bytes);
    WriteWeekNow(ReadWeekNow());
    EXPECT_EQ(dir.Read("WEEK.NOW"), bytes);
  }
}

TEST(WeekNow, MissingOrShortFileIsARunTimeError) {
  struct Case {
    const char* bytes;
    int code;
  } cases[] = {{nullptr, kFileNotFound}, {"", kReadPastEnd}, {" 6 \r\nOK\r\n", kReadPastEnd}};
  for (const auto& c : cases) {
    TestDir dir;
    if (c.bytes) dir.Write("WEEK.NOW", c.bytes);
    try {
      ReadWeekNow();
      ADD_FAILURE() << "no error";
    } catch (const RunTimeError& e) {
      EXPECT_EQ(e.code, c.code);
    }
  }
}

// A file copied from an old board under a lower-case name is the one read
// and rewritten; no second WEEK.NOW appears beside it.
TEST(WeekNow, RewritesThreeLinesInTheFileOfAnyCase) {
  TestDir dir;
  dir.Write("week.now", "5\r\nUSER UPDATED\r\n 3 \r\n");
  EXPECT_EQ(ReadWeekNow().day, " 3 ");
  WriteWeekNow({"5", WeekStatus::kNeedUpdate, " 9 "});
  EXPECT_EQ(dir.Read("week.now"), "5\r\nNEED UPDATE\r\n 9 \r\n");
  int files = 0;
  for (const auto& e : std::filesystem::directory_iterator(".")) ++files, (void)e;
  EXPECT_EQ(files, 1);
}

TEST(WeekNow, CreatedUnderItsUpperCaseName) {
  TestDir dir;
  WriteWeekNow({" 1 ", WeekStatus::kComment, " 1 "});
  EXPECT_TRUE(std::filesystem::exists(dir.path() + "/WEEK.NOW"));
  EXPECT_EQ(dir.Read("WEEK.NOW"), " 1 \r\nCOMMENT\r\n 1 \r\n");
}

}  // namespace
}  // namespace kz
