#include "maint/maint.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "common/fake_console_host.h"
#include "common/pool_lock.h"
#include "common/test_clock_step.h"
#include "common/test_dir.h"
#include "common/test_odd_files.h"
#include "common/test_process.h"
#include "common/week_now.h"

namespace kz {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

// A maintenance run's outside world, on a Wednesday noon.
struct FakeMaintHost : FakeConsoleHost {
  // Wednesday is weekday 2, so a pool opened on TUESDAY (1) gets count 2 - 1 + 1 = 2. A test that
  // needs another day sets clock before it starts the run.
  FakeMaintHost() : FakeConsoleHost({2024, 9, 11, 12, 0, 0}) {}
};

// A pool configuration: 13 lines, the opening day on line 10 and the lock
// day on line 11 as given, then a locked-out name that nobody reads.
std::string ConfigFile(const std::string& openDay, const std::string& lockDay) {
  return "0\r\n/bbs/DOOR.SYS\r\nJohn Sysop\r\nTest Board\r\nBULL.ASC\r\nBULL.ANS\r\n1\r\n"
         "17\r\nTRUST\r\n" +
         openDay + "\r\n" + lockDay + "\r\nNO\r\nCOMMENT\r\nBAD GUY\r\n";
}

// One day's run: the configuration's days, today's date, WEEK.NOW before
// and after, and whether the "needs to be updated" warning shows.
struct DayCase {
  const char* what;
  const char* openDay;
  const char* lockDay;
  int day;  // of September 2024: the 9th is a Monday, the 15th a Sunday
  // Both texts are whole files. The after text is compared byte for byte, so it also fixes the
  // trimmed week, the CRLF line ends and the blank on each side of the count.
  const char* before;
  const char* after;
  // Follows the status written, not the count: a pool already marked NEED UPDATE warns again even
  // when its count is set back to 3.
  bool warning;
};

// Below 7 the expected count is (today - start) modulo 7, plus 1, with Monday as 0. Opening Monday
// and run on a Sunday gives 6 - 0 + 1 = 7. With " TUESDAY" the leading blank spoils the name, so
// the lock day SUNDAY (6) stands in: 2 - 6 = -4, wrapped to 3, plus 1 is 4. If neither name is
// known the start is Monday: 2 - 0 + 1 = 3. From 7 on the date plays no part, and 7.5 becomes 8.5,
// which is past 8 and so due.
const DayCase kDayCases[] = {
    // A week opened on Tuesday, run once a day.
    {"opening day", "TUESDAY", "SUNDAY", 10, "5\r\nUSER UPDATED\r\n 1 \r\n",
     "5\r\nUSER UPDATED\r\n 1 \r\n", false},
    {"Wednesday", "TUESDAY", "SUNDAY", 11, "5\r\nUSER UPDATED\r\n 1 \r\n",
     "5\r\nUSER UPDATED\r\n 2 \r\n", false},
    {"Thursday", "TUESDAY", "SUNDAY", 12, "5\r\nUSER UPDATED\r\n 2 \r\n",
     "5\r\nUSER UPDATED\r\n 3 \r\n", false},
    {"Friday", "TUESDAY", "SUNDAY", 13, "5\r\nUSER UPDATED\r\n 3 \r\n",
     "5\r\nUSER UPDATED\r\n 4 \r\n", false},
    {"Saturday", "TUESDAY", "SUNDAY", 14, "5\r\nUSER UPDATED\r\n 4 \r\n",
     "5\r\nUSER UPDATED\r\n 5 \r\n", false},
    {"Sunday", "TUESDAY", "SUNDAY", 15, "5\r\nUSER UPDATED\r\n 5 \r\n",
     "5\r\nUSER UPDATED\r\n 6 \r\n", false},
    {"Monday, day 7", "TUESDAY", "SUNDAY", 16, "5\r\nUSER UPDATED\r\n 6 \r\n",
     "5\r\nUSER UPDATED\r\n 7 \r\n", false},
    {"day after day 7", "TUESDAY", "SUNDAY", 17, "5\r\nUSER UPDATED\r\n 7 \r\n",
     "5\r\nUSER UPDATED\r\n 8 \r\n", false},
    {"two days after day 7", "TUESDAY", "SUNDAY", 18, "5\r\nUSER UPDATED\r\n 8 \r\n",
     "5\r\nNEED UPDATE\r\n 9 \r\n", true},
    {"count 12 counts on", "TUESDAY", "SUNDAY", 11, "5\r\nNEED UPDATE\r\n 12 \r\n",
     "5\r\nNEED UPDATE\r\n 13 \r\n", true},
    // Below 7 the calendar wins over the count on file.
    {"count 3 two days after opening", "TUESDAY", "SUNDAY", 12, "5\r\nUSER UPDATED\r\n 3 \r\n",
     "5\r\nUSER UPDATED\r\n 3 \r\n", false},
    {"count 3 on the opening day", "TUESDAY", "SUNDAY", 10, "5\r\nUSER UPDATED\r\n 3 \r\n",
     "5\r\nUSER UPDATED\r\n 1 \r\n", false},
    {"count 6 wraps to 1", "TUESDAY", "SUNDAY", 17, "5\r\nUSER UPDATED\r\n 6 \r\n",
     "5\r\nUSER UPDATED\r\n 1 \r\n", false},
    {"opening Sunday, a Monday", "SUNDAY", "SUNDAY", 9, "5\r\nUSER UPDATED\r\n 1 \r\n",
     "5\r\nUSER UPDATED\r\n 2 \r\n", false},
    {"opening Monday, a Sunday", "MONDAY", "SATURDAY", 15, "5\r\nUSER UPDATED\r\n 1 \r\n",
     "5\r\nUSER UPDATED\r\n 7 \r\n", false},
    {"due already, count realigned", "TUESDAY", "SUNDAY", 12, "5\r\nNEED UPDATE\r\n 2 \r\n",
     "5\r\nNEED UPDATE\r\n 3 \r\n", true},
    // The day names as the sysop typed them.
    {"lower-case opening day", "tuesday", "sunday", 11, "5\r\nUSER UPDATED\r\n 1 \r\n",
     "5\r\nUSER UPDATED\r\n 2 \r\n", false},
    {"trailing blanks", "TUESDAY   ", "SUNDAY", 11, "5\r\nUSER UPDATED\r\n 1 \r\n",
     "5\r\nUSER UPDATED\r\n 2 \r\n", false},
    {"leading blank: the lock day's number", " TUESDAY", "SUNDAY", 11,
     "5\r\nUSER UPDATED\r\n 1 \r\n", "5\r\nUSER UPDATED\r\n 4 \r\n", false},
    {"no day recognised: Monday", " TUESDAY", "SONDAY", 11, "5\r\nUSER UPDATED\r\n 1 \r\n",
     "5\r\nUSER UPDATED\r\n 3 \r\n", false},
    // Odd but readable WEEK.NOW files.
    {"blanks around week and count", "TUESDAY", "SUNDAY", 11, "  5  \r\nUSER UPDATED\r\n  4  \r\n",
     "5\r\nUSER UPDATED\r\n 2 \r\n", false},
    {"count not a number", "TUESDAY", "SUNDAY", 11, "5\r\nUSER UPDATED\r\nDAY\r\n",
     "5\r\nUSER UPDATED\r\n 2 \r\n", false},
    {"empty count", "TUESDAY", "SUNDAY", 11, "5\r\nUSER UPDATED\r\n\r\n",
     "5\r\nUSER UPDATED\r\n 2 \r\n", false},
    {"negative count", "TUESDAY", "SUNDAY", 11, "5\r\nUSER UPDATED\r\n-3\r\n",
     "5\r\nUSER UPDATED\r\n 2 \r\n", false},
    {"a half day past 8", "TUESDAY", "SUNDAY", 11, "5\r\nUSER UPDATED\r\n 7.5 \r\n",
     "5\r\nNEED UPDATE\r\n 8.5 \r\n", true},
    {"status kept as read", "TUESDAY", "SUNDAY", 11, "5\r\n need update \r\n 1 \r\n",
     "5\r\n need update \r\n 2 \r\n", false},
    {"unknown status past 8", "TUESDAY", "SUNDAY", 11, "5\r\nWAITING\r\n 8 \r\n",
     "5\r\nNEED UPDATE\r\n 9 \r\n", true},
    {"LF line ends, extra lines", "TUESDAY", "SUNDAY", 11, " 6 \nCOMMENT\n 1 \nmore\n",
     "6\r\nCOMMENT\r\n 2 \r\n", false},
};

// Both table tests loop over the rows within one test, so a failed expectation needs this text to
// tell which row it came from.
std::string Describe(const DayCase& c) {
  return std::string(c.what) + " (Sep " + std::to_string(c.day) + ")";
}

TEST(MaintenanceRun, DayCountFollowsTheCalendarThenCountsOn) {
  for (const DayCase& c : kDayCases) {
    // A new directory for each row keeps the WEEK.NOW rewritten by one row from reaching the next.
    TestDir dir;
    dir.Write("KZ-ZUZU.CFG", ConfigFile(c.openDay, c.lockDay));
    dir.Write("WEEK.NOW", c.before);
    FakeMaintHost fake;
    // Has to be set before the run, which takes the weekday from the host's clock.
    fake.clock = {2024, 9, c.day, 12, 0, 0};
    EXPECT_EQ(RunMaintenance("KZ-ZUZU.CFG", fake.host), 0) << Describe(c);
    EXPECT_EQ(dir.Read("WEEK.NOW"), c.after) << Describe(c);
    ConsoleModel screen = fake.Screen();
    // Run rings twice for a due pool and not at all otherwise, so the bell count checks the
    // warning apart from its text.
    EXPECT_EQ(screen.bells, c.warning ? 2 : 0) << Describe(c);
    // Compares two truth values, so the row fails both when the warning is absent and when it
    // shows without cause.
    EXPECT_EQ(screen.Row(10).find("ZUZU NEEDS TO BE UPDATED !!") != std::string::npos, c.warning)
        << Describe(c);
  }
}

// The same table through the real program, its date set by faketime and its
// pauses scaled away.
class KzMaintProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    if (FakeTimeLibrary().empty()) GTEST_SKIP() << "no libfaketime";
  }
  // Runs kz-maint with `args` on `date`; returns its exit status (-1 when it
  // did not exit normally).
  int Run(const std::string& args, const std::string& date = "2024-09-11",
          const std::string& env = "") {
    std::string cmd = "cd '" + dir_.path() + "' && " + env + " " + kPauseScaleVariable + "=0 " +
                      FakeTimeCommand("@" + date + " 12:00:00") + KZ_MAINT_EXE + " " + args +
                      " >screen.out 2>stderr.out";
    int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  TestDir dir_;
};

// The rows share one directory here, so both input files are written afresh for each of them.
TEST_F(KzMaintProgram, DayCountTable) {
  for (const DayCase& c : kDayCases) {
    dir_.Write("KZ-ZUZU.CFG", ConfigFile(c.openDay, c.lockDay));
    dir_.Write("WEEK.NOW", c.before);
    char date[16];
    // The padding matters for the 9th, which must come out as 2024-09-09. The date takes ten
    // characters and its closing null, well within the buffer.
    std::snprintf(date, sizeof date, "2024-09-%02d", c.day);
    EXPECT_EQ(Run("KZ-ZUZU.CFG", date), 0) << Describe(c);
    EXPECT_EQ(dir_.Read("WEEK.NOW"), c.after) << Describe(c);
    EXPECT_EQ(dir_.Read("screen.out").find("ZUZU NEEDS TO BE UPDATED !!") != std::string::npos,
              c.warning)
        << Describe(c);
    // The warning belongs to the screen alone; standard error stays empty even for a pool that is
    // due.
    EXPECT_EQ(dir_.Read("stderr.out"), "") << Describe(c);
  }
}

// kz-maint's pause runs on the steady clock: an hour's step of the wall
// clock either way neither stalls the run nor cuts the pause short.
TEST(KzMaintClock, ThePauseOutlastsAClockStepEitherWay) {
  for (const char* to : {"2024-09-11 11:00:00", "2024-09-11 13:00:00"}) {
    SteppedClock clock("2024-09-11 12:00:00");
    if (!clock.Available()) GTEST_SKIP() << "no libfaketime";
    TestDir dir;
    dir.Write("KZ-ZUZU.CFG", ConfigFile("TUESDAY", "SUNDAY"));
    dir.Write("WEEK.NOW", " 3 \r\nCOMMENT\r\n 1 \r\n");
    // Two fifths of the 2.5-second pause after the result.
    double took = SecondsWithAStep("cd '" + dir.path() + "' && " + kPauseScaleVariable + "=0.4 " +
                                       clock.Environment() + "timeout 20 " + KZ_MAINT_EXE +
                                       " KZ-ZUZU.CFG >screen.out 2>stderr.out",
                                   clock, 0.1, to);
    EXPECT_GT(took, 0.95) << to;
    EXPECT_LT(took, 8) << to;
    EXPECT_THAT(dir.Read("WEEK.NOW"), testing::EndsWith("COMMENT\r\n 2 \r\n")) << to;  // day 2
  }
}

// Whatever stands in place of the files kz-maint opens, it ends within
// seconds (a regression is killed by the timeout), says what it found on
// its screen, on standard error and in the error log, leaves WEEK.NOW as it
// was and the pool's lock free.
TEST_F(KzMaintProgram, OddFilesAreReportedAndNothingHangs) {
  // The blanks around the week would be lost in a rewrite, and on the 12th a rewrite would leave
  // them out even though the count stays 3.
  const std::string kWeek = " 5 \r\nUSER UPDATED\r\n 3 \r\n";
  for (const char* file : {"WEEK.NOW", "KZ-ZUZU.CFG"}) {
    for (const OddFile& odd : OddFiles()) {
      SCOPED_TRACE(std::string(file) + " is " + odd.kind);
      // Empties the directory but keeps it. remove_all is used because an entry may itself be a
      // directory.
      for (const auto& e : std::filesystem::directory_iterator(dir_.path()))
        std::filesystem::remove_all(e.path());
      // Both files start out good, then the one under test is removed and the odd one made in its
      // place, so the other file cannot be the cause of the report.
      dir_.Write("KZ-ZUZU.CFG", ConfigFile("TUESDAY", "SUNDAY"));
      dir_.Write("WEEK.NOW", kWeek);
      std::filesystem::remove(dir_.path() + "/" + file);
      ASSERT_TRUE(odd.make(dir_.path() + "/" + file));
      // The third argument ends in env so that timeout can start a command with the pause variable
      // set. A run that hangs is killed after 10 seconds and does not give the expected 0.
      EXPECT_EQ(Run("KZ-ZUZU.CFG", "2024-09-12", "timeout -s KILL 10 env"), 0);
      // Stops before the kind is named, so one text fits each odd file in the list.
      std::string what = std::string(file) + " is a";
      EXPECT_THAT(dir_.Read("screen.out"), HasSubstr(what));
      EXPECT_THAT(dir_.Read("stderr.out"), HasSubstr(what));
      EXPECT_THAT(dir_.Read("KZ-ZUZU.ERR"), HasSubstr(what));
      // When WEEK.NOW is itself the odd file there is no earlier text left to compare.
      if (std::string(file) != "WEEK.NOW") {
        EXPECT_EQ(dir_.Read("WEEK.NOW"), kWeek);
      }
      EXPECT_NO_THROW(PoolLock(0));
    }
  }
}

TEST_F(KzMaintProgram, FindsTheConfigurationAsTypedOrInAnotherCase) {
  dir_.Write("WEEK.NOW", "5\r\nUSER UPDATED\r\n 1 \r\n");
  dir_.Write("My Pool.Cfg", ConfigFile("TUESDAY", "SUNDAY"));
  // The unquoted name reaches the program as two arguments, which are joined again by a single
  // blank. Thursday is 3, so the count becomes 3 - 1 + 1 = 3.
  EXPECT_EQ(Run("my pool.cfg", "2024-09-12"), 0);
  EXPECT_EQ(dir_.Read("WEEK.NOW"), "5\r\nUSER UPDATED\r\n 3 \r\n");
}

TEST_F(KzMaintProgram, MissingConfigurationIsReportedAndWeekNowKept) {
  dir_.Write("WEEK.NOW", " 5 \r\nUSER UPDATED\r\n 3 \r\n");
  EXPECT_EQ(Run("NONE.CFG"), 0);
  // A rewrite would show twice: the blanks around the week would be gone and the count would be 2,
  // as the 11th is a Wednesday.
  EXPECT_EQ(dir_.Read("WEEK.NOW"), " 5 \r\nUSER UPDATED\r\n 3 \r\n");
  EXPECT_THAT(dir_.Read("screen.out"), HasSubstr("File not found"));
  EXPECT_THAT(dir_.Read("stderr.out"), HasSubstr("NONE.CFG"));
}

TEST_F(KzMaintProgram, BoxDrawnInUtf8OnlyOnAUtf8Terminal) {
  // The pipeline's status is that of grep, which succeeds only if the whole line reads UTF-8.
  if (std::system("LC_ALL=C.UTF-8 locale charmap 2>/dev/null | grep -qx UTF-8") != 0)
    GTEST_SKIP() << "no C.UTF-8 locale";
  dir_.Write("KZ-ZUZU.CFG", ConfigFile("TUESDAY", "SUNDAY"));
  dir_.Write("WEEK.NOW", "5\r\nUSER UPDATED\r\n 1 \r\n");
  // LC_ALL overrides the other locale variables, so the outcome does not hang on the settings of
  // the machine running the tests.
  EXPECT_EQ(Run("KZ-ZUZU.CFG", "2024-09-11", "LC_ALL=C.UTF-8"), 0);
  std::string utf8 = dir_.Read("screen.out");
  EXPECT_THAT(utf8, HasSubstr("╔═══"));
  EXPECT_THAT(utf8, HasSubstr("═╝"));
  // This is the corner byte DrawBanner passes. In UTF-8 the corner is three other bytes, so
  // finding this one would mean it went out unconverted.
  EXPECT_THAT(utf8, Not(HasSubstr("\xc9")));
  EXPECT_EQ(Run("KZ-ZUZU.CFG", "2024-09-11", "LC_ALL=C"), 0);
  std::string bytes = dir_.Read("screen.out");
  EXPECT_THAT(bytes, HasSubstr("\xc9\xcd\xcd\xcd"));
  EXPECT_THAT(bytes, Not(HasSubstr("╔")));
}

TEST_F(KzMaintProgram, EmptyCommandLineShowsTheUsage) {
  dir_.Write("WEEK.NOW", " 5 \r\nUSER UPDATED\r\n 3 \r\n");
  EXPECT_EQ(Run(""), 0);
  // One unbroken string fixes the order as well: bell, text, line end, bell.
  EXPECT_THAT(dir_.Read("screen.out"),
              HasSubstr("\a    Invoke Program with CFG on Command Line!\r\n\a"));
  EXPECT_EQ(dir_.Read("WEEK.NOW"), " 5 \r\nUSER UPDATED\r\n 3 \r\n");
}

// A door finishing its weekly update while the maintenance run starts: the
// run waits for the pool and counts from the new week, never writing the
// old week back over it.
TEST(MaintenanceRun, WaitsForAnUpdateAndKeepsItsWeek) {
  TestDir dir;
  dir.Write("KZ-ZUZU.CFG", ConfigFile("TUESDAY", "SUNDAY"));
  dir.Write("WEEK.NOW", " 5 \r\nNEED UPDATE\r\n 9 \r\n");
  int ready[2];
  // The pipe tells the parent when the child holds the lock.
  ASSERT_EQ(pipe(ready), 0);
  pid_t door = StartChild([&] {
    PoolLock lock;
    // Sent only once the lock is held; sent earlier, the run could take the pool first and count
    // from week 5.
    ASSERT_EQ(write(ready[1], "x", 1), 1);
    usleep(300 * 1000);  // scoring the week
    // Written while the lock is still held, since it is released only when the child's function
    // ends.
    WriteWeekNow({" 6 ", WeekStatus::kUserUpdated, " 1 "});
  });
  char c;
  // Blocks until the door has the pool, so the run below starts while week 5 is still on file and
  // has to wait.
  ASSERT_EQ(read(ready[0], &c, 1), 1);
  FakeMaintHost fake;  // Wednesday, the pool's second day
  EXPECT_EQ(RunMaintenance("KZ-ZUZU.CFG", fake.host), 0);
  EXPECT_TRUE(ExitedCleanly(WaitChild(door)));
  // Week 6 with count 1 was read after the wait, and Wednesday makes it 2. Had the old state been
  // used, the file would hold week 5 and count 10.
  EXPECT_EQ(dir.Read("WEEK.NOW"), "6\r\nUSER UPDATED\r\n 2 \r\n");
  // The old count of 9 would have made the pool due and rung twice.
  EXPECT_EQ(fake.Screen().bells, 0);
  close(ready[0]);
  close(ready[1]);
}

// The screen of a run that marks the pool due, drawn by hand: the box of
// rows 1-11 and columns 6-75, its four fixed texts, the state read, the
// result and the warning, each in its colours.
TEST(MaintenanceScreen, BannerStateResultAndWarning) {
  TestDir dir;
  dir.Write("KZ-ZUZU.CFG", ConfigFile("TUESDAY", "SUNDAY"));
  // Count 8 is the last one without a warning: it becomes 9 in this run, which is past 8.
  dir.Write("WEEK.NOW", "5\r\nUSER UPDATED\r\n 8 \r\n");
  FakeMaintHost fake;
  RunMaintenance("KZ-ZUZU.CFG", fake.host);
  ConsoleModel screen = fake.Screen();
  // The picture drops trailing blanks, so the five columns right of the box do not show and rows
  // 12 and 13 are bare line ends.
  EXPECT_EQ(screen.Picture(1, 13),
            "     ╔════════════════════════════════════════════════════════════════════╗\n"
            "     ║                          DE Duvi V1.80+                            ║\n"
            "     ║                        Maintenance Program                         ║\n"
            "     ║             Correct Usage KZ-MAINT followed by .CFG File           ║\n"
            "     ║                 THIS PROGRAM *MUST* Be run ONCE A DAY!             ║\n"
            "     ║                                                                    ║\n"
            "     ║                   The Game is Presently on Week 5                  ║\n"
            "     ║    The Zuzu has been running for 8 Day(s) before this Maintenance  ║\n"
            "     ║     Maintenance has verified and set the Zuzu correctly to Day 9   ║\n"
            "     ║                     ZUZU NEEDS TO BE UPDATED !!                    ║\n"
            "     ╚════════════════════════════════════════════════════════════════════╝\n"
            "\n"
            "\n");
  // Each entry is foreground/background*columns, and a row adds up to 80. The warning has 27
  // letters: (80 - 27) / 2 = 26.5, rounded to the even 26, plus 2 is column 28, so 5 + 22 columns
  // stand before it.
  const char* const colours[] = {
      "7/0*5 7/1*70 7/0*5",
      "0/0*5 7/1*27 14/1*14 7/1*29 7/0*5",
      "0/0*5 7/1*25 4/1*19 7/1*26 7/0*5",
      "0/0*5 7/1*14 14/1*44 7/1*12 7/0*5",
      "0/0*5 7/1*17 14/1*39 7/1*14 7/0*5",
      "0/0*5 7/1*70 7/0*5",
      "0/0*5 7/1*20 2/1*31 7/1*19 7/0*5",
      "0/0*5 7/1*5 2/1*62 7/1*3 7/0*5",
      "0/0*5 7/1*6 6/1*60 7/1*4 7/0*5",
      "0/0*5 7/1*22 25/1*27 7/1*21 7/0*5",
      "0/0*5 7/1*70 7/0*5",
  };
  for (int row = 1; row <= 11; ++row) EXPECT_EQ(screen.Colours(row), colours[row - 1]) << row;
  EXPECT_EQ(screen.bells, 2);
  // The last text went to row 10, inside the box; the run then moves below it so that later output
  // does not overwrite the banner.
  EXPECT_EQ(screen.row, 13);
  EXPECT_EQ(screen.col, 1);
  // Exactly one pause, the one after the result.
  EXPECT_THAT(fake.pauses, ElementsAre(kResultPause));
}

// Every way WEEK.NOW can fail to give a state to show: the missing-state
// screen, a short pause, and WEEK.NOW left exactly as it was.
TEST(MaintenanceScreen, MissingStateScreen) {
  // A null weekNow means no file at all. The two long texts are readable but too wide to centre:
  // 30 fixed letters and a week of 53, or 61 and a count of 22, make 83, one more than
  // WriteCentred takes. Its error sends the run to the same screen as a short file.
  struct Case {
    const char* what;
    const char* weekNow;
  } cases[] = {
      {"missing", nullptr},
      {"empty", ""},
      {"two lines", " 5 \r\nUSER UPDATED\r\n"},
      {"week text of 53", "12345678901234567890123456789012345678901234567890123\r\nOK\r\n 1 \r\n"},
      {"count text of 22", " 5 \r\nOK\r\n1234567890123456789012\r\n"},
  };
  for (const auto& c : cases) {
    TestDir dir;
    dir.Write("KZ-ZUZU.CFG", ConfigFile("TUESDAY", "SUNDAY"));
    if (c.weekNow) dir.Write("WEEK.NOW", c.weekNow);
    FakeMaintHost fake;
    EXPECT_EQ(RunMaintenance("KZ-ZUZU.CFG", fake.host), 0) << c.what;
    ConsoleModel screen = fake.Screen();
    EXPECT_EQ(screen.Picture(1, 7),
              "\n\n\n"
              "       Ooops !!  WEEK.NOW File Not yet created... you don't need me yet !\n"
              "            Nothing to Worry About.. Soon as you run the KZ-ZUZU Program\n"
              "                             It'll Make One !!\n"
              "\n")
        << c.what;
    // The picture has lost the blank after the exclamation mark, so the raw output is checked for
    // it.
    EXPECT_THAT(fake.Output(), HasSubstr("me yet ! \r\n")) << c.what;
    // The banner is drawn before the state is looked for; every row must be back to 7/0, with
    // nothing of the blue box left.
    for (int row = 1; row <= 25; ++row) EXPECT_EQ(screen.Colours(row), "7/0*80") << c.what;
    EXPECT_EQ(screen.bells, 0) << c.what;
    EXPECT_THAT(fake.pauses, ElementsAre(kMissingStatePause)) << c.what;
    EXPECT_EQ(dir.Read("WEEK.NOW"), c.weekNow ? c.weekNow : "<missing>") << c.what;
    // Only this case is turned away before the lock is taken. The others have to lock the pool
    // before they can read the file.
    if (!c.weekNow) {
      EXPECT_EQ(dir.Read(kPoolLockFile), "<missing>") << "nothing is created";
    }
  }
}

// The longest texts that still have a column, 1, are shown from there (and
// run on into the next row, as the console wraps them).
TEST(MaintenanceScreen, LongestWeekAndCountTextsStillShow) {
  TestDir dir;
  dir.Write("KZ-ZUZU.CFG", ConfigFile("TUESDAY", "SUNDAY"));
  // 30 fixed letters and 52 nines make 82, and (80 - 82) / 2 + 2 is column 1.
  std::string week(52, '9');
  dir.Write("WEEK.NOW", week + "\r\nOK\r\n 2 \r\n");
  FakeMaintHost fake;
  RunMaintenance("KZ-ZUZU.CFG", fake.host);
  // The row holds 80 columns, so the last two nines fall to the next one.
  EXPECT_EQ(fake.Screen().Row(7), ("The Game is Presently on Week " + week).substr(0, 80));
  // The week comes back digit for digit because it is handled as text, and the unknown status OK
  // is kept as its own line.
  EXPECT_EQ(dir.Read("WEEK.NOW"), week + "\r\nOK\r\n 2 \r\n");

  // 21 digits with 61 fixed letters reach the same limit of 82. The zeros do not change the value
  // 3, so the calendar still sets the count to 2.
  dir.Write("WEEK.NOW", "5\r\nOK\r\n 000000000000000000003\r\n");
  FakeMaintHost again;
  RunMaintenance("KZ-ZUZU.CFG", again.host);
  EXPECT_EQ(again.Screen().Row(8),
            "The Zuzu has been running for 000000000000000000003 Day(s) before this Maintenan");
  EXPECT_EQ(dir.Read("WEEK.NOW"), "5\r\nOK\r\n 2 \r\n");
}

// A configuration that cannot be read stops the run with a report naming the
// failure; WEEK.NOW has been read and shown but is not rewritten.
TEST(MaintenanceScreen, FatalReportForABadConfiguration) {
  // A null config leaves the file out. The 12-line one does hold both day names, yet it fails
  // because the run asks for 13 lines before it looks at them.
  struct Case {
    const char* what;
    const char* config;
    const char* report;
  } cases[] = {
      {"missing", nullptr, "File not found"},
      {"12 lines", "0\r\n\r\n\r\n\r\n\r\n\r\n1\r\n17\r\n\r\nTUESDAY\r\nSUNDAY\r\nNO\r\n",
       "Input past end of file"},
      {"empty", "", "Input past end of file"},
  };
  for (const auto& c : cases) {
    TestDir dir;
    if (c.config) dir.Write("KZ-ZUZU.CFG", c.config);
    dir.Write("WEEK.NOW", " 5 \r\nUSER UPDATED\r\n 3 \r\n");
    FakeMaintHost fake;
    EXPECT_EQ(RunMaintenance("KZ-ZUZU.CFG", fake.host), 0) << c.what;
    ConsoleModel screen = fake.Screen();
    // The state is read and shown before the configuration is opened, so row 7 is filled even in a
    // run that stops.
    EXPECT_THAT(screen.Row(7), HasSubstr("The Game is Presently on Week 5")) << c.what;
    EXPECT_THAT(screen.Row(13), HasSubstr(c.report)) << c.what;
    EXPECT_THAT(screen.Row(13), HasSubstr("KZ-ZUZU.CFG")) << c.what;
    EXPECT_THAT(screen.Row(9), Not(HasSubstr("Maintenance has verified"))) << c.what;
    EXPECT_EQ(dir.Read("WEEK.NOW"), " 5 \r\nUSER UPDATED\r\n 3 \r\n") << c.what;
  }
}

TEST(MaintenanceScreen, EmptyCommandTailRingsAndReadsNothing) {
  // Blanks alone count as empty, since the run strips them from the left before it tests the path.
  for (const char* tail : {"", "   "}) {
    TestDir dir;
    dir.Write("WEEK.NOW", " 5 \r\nUSER UPDATED\r\n 3 \r\n");
    FakeMaintHost fake;
    EXPECT_EQ(RunMaintenance(tail, fake.host), 0);
    ConsoleModel screen = fake.Screen();
    // The usage stands alone on a cleared screen, because the run returns before it draws the
    // banner.
    EXPECT_EQ(screen.Picture(1, 2), "    Invoke Program with CFG on Command Line!\n\n");
    EXPECT_EQ(screen.bells, 2);
    EXPECT_THAT(fake.pauses, IsEmpty());
    EXPECT_EQ(dir.Read("WEEK.NOW"), " 5 \r\nUSER UPDATED\r\n 3 \r\n");
  }
}

TEST(PauseScale, ANumberFromZeroUpElseOne) {
  // "0.5x" is refused for the text left after the number. "nan" fails the test for 0 or more,
  // while "inf" passes that one and is stopped by the upper limit of 1e6.
  struct Case {
    const char* text;
    double scale;
  } cases[] = {{nullptr, 1}, {"", 1},     {"0", 0},    {"0.1", 0.1}, {"2", 2},
               {"-1", 1},    {"fast", 1}, {"0.5x", 1}, {"nan", 1},   {"inf", 1}};
  // A null text must not be streamed as a C string, so the message puts a word in its place.
  for (const auto& c : cases)
    EXPECT_DOUBLE_EQ(PauseScale(c.text), c.scale) << (c.text ? c.text : "(unset)");
}

}  // namespace
}  // namespace kz
