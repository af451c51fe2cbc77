// kz-pool's commands on pools the door works in: results entered as the
// door enters them, callers renamed and removed, a new season, every
// refusal, and a correction while a caller sits in the door.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

#include "admin/test_admin.h"
#include "common/calendar.h"
#include "common/journal.h"
#include "common/records.h"
#include "common/schedule_file.h"
#include "common/test_clock_step.h"
#include "common/test_process.h"
#include "common/test_season.h"
#include "common/week_games.h"
#include "door/call/startup.h"
#include "door/platform/fake_host.h"
#include "door/run_call.h"
#include "door/screens/test_pool.h"

namespace kz {
namespace {

using Snapshot = std::map<std::string, std::string>;

const char* const kWeekGames[3][3] = {
    {"Miami at Buffalo", "Chicago at Detroit", "Denver at Seattle"},
    {"Dallas at Houston", "Tampa at Atlanta", "Green Bay at Minnesota"},
    {"Boston at New York", "Denver at Kansas City", "Reno at Utah"}};

std::vector<std::string> Games(int week) {
  std::vector<std::string> lines;
  for (const char* g : kWeekGames[week - 1]) lines.push_back(GameLine(g));
  return lines;
}

std::string DoorSys(const std::string& caller) {
  std::string s;
  for (int n = 1; n <= 52; ++n) {
    std::string v = n == 1    ? "COM1:"
                    : n == 5  ? "38400"
                    : n == 10 ? caller
                    : n == 19 ? "60"
                    : n == 20 ? "GR"
                    : n == 39 ? "Y"
                              : "x";
    s += v + "\r\n";
  }
  return s;
}

// A pool of three weeks of three games in NFL.TXT, ready for calls.
void WriteBoard(const TestDir& dir, bool computer) {
  std::string nfl;
  for (int w = 1; w <= 3; ++w) {
    nfl += ScheduleRecordBytes(std::to_string(w));
    for (const char* g : kWeekGames[w - 1]) nfl += ScheduleRecordBytes(g);
  }
  dir.Write("NFL.TXT", nfl);
  dir.Write("KZ.ANS", "WELCOME\r\n");
  WritePoolConfig(dir, computer);
}

// Weeks 1 and 2 scored; week 3 on with BOB's and CAL's picks in, and due.
PlannedSeason MidSeason(const TestDir& dir) {
  WriteBoard(dir, false);
  PlannedSeason s;
  s.weeks.push_back({Games(1), {{"ANN", "120"}, {"BOB", "110"}, {"CAL", "222"}}, "120", "111"});
  s.weeks.push_back({Games(2), {{"BOB", "211"}, {"ANN", "221"}}, "221", "111"});
  PlaySeason(s);
  dir.Write("WEEK3.DAT", QuotedRecord("BOB", "111") + QuotedRecord("CAL", "122"));
  dir.Write("WEEK.NOW", " 3 \r\nNEED UPDATE\r\n 9 \r\n");
  return s;
}

// One whole call of the door by `caller` on a Wednesday, noon, of week 3.
std::string Call(const TestDir& dir, const std::string& caller, const std::string& bytes) {
  dir.Write("DOOR.SYS", DoorSys(caller));
  FakeHost host({2024, 9, 18, 12, 0, 0});
  host.CallerSends("\r" + bytes);
  EXPECT_EQ(RunCall(host, {"POOL.CFG"}), 0);
  EXPECT_EQ(dir.Read("KZ-ZUZU.ERR"), "<missing>") << caller;
  return host.Sent();
}

// The overall column of a scoreboard row: the name in 22, the total.
std::string Overall(std::string name, int total) {
  name.resize(22, ' ');
  return name + "   " + std::to_string(total);
}

Snapshot Without(Snapshot s, const std::vector<std::string>& names) {
  for (const auto& n : names) s.erase(n);
  return s;
}

// The header of the log's last block, and the log without it.
std::pair<std::string, std::string> SplitLastHeader(const std::string& log) {
  size_t at = log.rfind("Updating Zuzu on");
  size_t start = log.rfind("\r\n", at) + 2, end = log.find("\r\n", at);
  return {log.substr(start, end - start), log.substr(0, start) + log.substr(end)};
}

// A program of its own that holds the pool's lock for `seconds` (or until
// killed); returns its pid once it holds the lock.
pid_t HoldPoolLock(unsigned seconds) {
  int held[2];
  if (pipe(held) != 0) return -1;
  pid_t holder = StartChild([&] {
    PoolLock lock;
    if (write(held[1], "x", 1) != 1) _exit(1);
    sleep(seconds);
  });
  char c;
  EXPECT_EQ(read(held[0], &c, 1), 1);
  close(held[0]);
  close(held[1]);
  return holder;
}

// kz-pool enter leaves the files the door's results entry by the sysop
// leaves: the same log block but for the minute it was entered, the next
// week's picks file emptied, WEEK.NOW moved on.
TEST(Enter, LeavesTheFilesTheDoorsResultsEntryLeaves) {
  Snapshot byDoor, byPool;
  {
    TestDir dir;
    MidSeason(dir);
    dir.Write("WEEK4.DAT", QuotedRecord("OLD", "1"));  // left from another season
    Call(dir, "Fred C Smith", "Y\rYES\r1\r2\r0\rC\rE\r");
    byDoor = Without(PoolSnapshot(), {"DOOR.SYS"});
  }
  TestDir dir;
  MidSeason(dir);
  dir.Write("WEEK4.DAT", QuotedRecord("OLD", "1"));
  PoolRun run = KzPool({"POOL.CFG", "enter", "120"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "week 3 scored with results 120; the pool is on week 4\n");
  byPool = PoolSnapshot();
  EXPECT_EQ(byPool["WEEK4.DAT"], "");
  EXPECT_EQ(byPool["WEEK.NOW"], " 4 \r\nUSER UPDATED\r\n 1 \r\n");
  auto [doorHeader, doorLog] = SplitLastHeader(byDoor["KZ-ZUZU.LOG"]);
  auto [poolHeader, poolLog] = SplitLastHeader(byPool["KZ-ZUZU.LOG"]);
  EXPECT_EQ(doorHeader.substr(0, 34), "Fred C Smith Updating Zuzu on 09-1");
  EXPECT_EQ(poolHeader, "Fred C Smith Updating Zuzu on 10-02-2024 21:30:15  *WEEK*= 3");
  EXPECT_EQ(doorLog, poolLog);
  EXPECT_EQ(Without(byDoor, {"KZ-ZUZU.LOG"}), Without(byPool, {"KZ-ZUZU.LOG"}));
}

TEST(Enter, TheComputerPlaysWhenConfigured) {
  TestDir dir;
  MidSeason(dir);
  WritePoolConfig(dir, true);
  ASSERT_EQ(KzPool({"POOL.CFG", "enter", "120"}).status, 0);
  std::vector<Pair> week = ParsePairs(dir.Read("WEEK3.BAK"));
  ASSERT_EQ(week.size(), 3u);
  EXPECT_EQ(week[2].name, "SYSOP's Computer!");
  ASSERT_EQ(week[2].text.size(), 3u);
  for (char p : week[2].text) EXPECT_TRUE(p == '1' || p == '2');
}

// Rename and remove change every file that holds the caller and no other;
// the door's next call knows the caller by the new name (or not at all).
TEST(Players, RenameAndRemoveReachEveryFileOfTheSeason) {
  TestDir dir;
  MidSeason(dir);
  const Snapshot before = PoolSnapshot();
  PoolRun run = KzPool({"POOL.CFG", "rename", "BOB", "Robert Roe"});
  ASSERT_EQ(run.status, 0) << run.err;
  // ANN won both weeks: BOB is in every file but the weeks won.
  const std::vector<std::string> holding{"KZ-ZUZU.DAT", "WEEKLY.DAT", "WEEK3.DAT",
                                         "POOL2.BAK",   "WEEK1.BAK",  "WEEK2.BAK"};
  Snapshot after = PoolSnapshot();
  for (const auto& [name, bytes] : before) {
    bool holds = std::find(holding.begin(), holding.end(), name) != holding.end();
    std::string renamed = bytes;
    for (size_t at; (at = renamed.find("\"BOB\"")) != std::string::npos;)
      renamed.replace(at, 5, "\"Robert Roe\"");
    EXPECT_EQ(after[name], renamed) << name;
    EXPECT_EQ(after[name] != bytes, holds) << name;
  }
  EXPECT_EQ(after.size(), before.size());
  // A later correction replays the season from the backups and agrees.
  EXPECT_EQ(KzPool({"POOL.CFG", "correct", "2", "221"}).out.rfind("Nothing to change", 0), 0u);
  // Robert Roe's picks of the week are in: the door says so.
  dir.Write("WEEK.NOW", " 3 \r\nCOMMENT\r\n 3 \r\n");
  EXPECT_NE(Call(dir, "Robert Roe", "").find("You Have Already Selected Your Teams"),
            std::string::npos);

  // ANN 3 + 3 = 6, BOB 2 + 2 = 4, CAL 1; CAL goes.
  const Snapshot renamed = PoolSnapshot();
  ASSERT_EQ(KzPool({"POOL.CFG", "remove", "CAL"}).status, 0);
  after = PoolSnapshot();
  for (const auto& [name, bytes] : renamed) {
    if (name == "NFL.TXT" || name == "POOL.CFG" || name == "KZ.ANS" || name == "DOOR.SYS") continue;
    std::string kept;
    for (const std::string& line : SplitLines(bytes))
      if (line.rfind("\"CAL\"", 0) != 0) kept += line + "\r\n";
    EXPECT_EQ(after[name], kept) << name;
  }
  EXPECT_EQ(after["KZ-ZUZU.DAT"], QuotedRecord("ANN", " 6") + QuotedRecord("Robert Roe", " 4"));
  EXPECT_EQ(KzPool({"POOL.CFG", "correct", "1", "120"}).out.rfind("Nothing to change", 0), 0u);
  std::string board = Call(dir, "CAL", "S\r\r\r\rE\r");
  EXPECT_NE(board.find("Select Your [T]eams"), std::string::npos);
  EXPECT_NE(board.find(Overall("ANN", 6)), std::string::npos);
  EXPECT_EQ(board.find("CAL  "), std::string::npos);
}

// The season's files go into SEASON-2024/ (the year of its first update)
// and nothing else moves: the lock file stays the same file; the next call
// starts the pool again at its first week.
TEST(NewSeason, MovesTheSeasonAndTheNextCallStartsAfresh) {
  TestDir dir;
  MidSeason(dir);
  dir.Write("BULLETIN.TXT", "the board's\r\n");
  dir.Write("MY-NOTES.TXT", "the sysop's\r\n");
  struct stat lockBefore;
  ASSERT_EQ(stat("KZ-ZUZU.LCK", &lockBefore), 0);
  const Snapshot before = PoolSnapshot();
  PoolRun run = KzPool({"--force", "POOL.CFG", "new-season"});  // week 3 is not scored
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out,
            "The season's 10 files are in SEASON-2024/; the next call starts a new pool\n");
  const std::vector<std::string> moved{"WEEK.NOW",   "WEEK3.DAT",  "KZ-ZUZU.DAT", "WEEKLY.DAT",
                                       "WEEKLY.WIN", "WEEKLY.WWW", "POOL2.BAK",   "WEEK1.BAK",
                                       "WEEK2.BAK",  "KZ-ZUZU.LOG"};
  Snapshot after = PoolSnapshot();
  for (const auto& [name, bytes] : before) {
    bool goes = std::find(moved.begin(), moved.end(), name) != moved.end();
    EXPECT_EQ(after.count(name), goes ? 0u : 1u) << name;
    if (goes) EXPECT_EQ(dir.Read("SEASON-2024/" + name), bytes) << name;
    else EXPECT_EQ(after[name], bytes) << name;
  }
  struct stat lockAfter;
  ASSERT_EQ(stat("KZ-ZUZU.LCK", &lockAfter), 0);
  EXPECT_EQ(lockAfter.st_ino, lockBefore.st_ino);
  EXPECT_NE(Call(dir, "ANN", "E\r").find("THE DE DUVI   Week: 1"), std::string::npos);
  EXPECT_EQ(dir.Read("WEEK1.DAT"), "");
}

// show: a scored week with its results, picks, scores and winners; the
// current week with its picks and no results.
TEST(Show, AScoredWeekAndTheCurrentOne) {
  TestDir dir;
  MidSeason(dir);
  PoolRun scored = KzPool({"POOL.CFG", "show"});
  EXPECT_EQ(scored.status, 0) << scored.err;
  // Results 221: BOB's 211 gets games 1 and 3, ANN's 221 all three.
  EXPECT_EQ(scored.out,
            "Week 2: results 221\n"
            "  1  Dallas               at Houston               2 Houston\n"
            "  2  Tampa                at Atlanta               2 Atlanta\n"
            "  3  Green Bay            at Minnesota             1 Green Bay\n"
            "Players (2), picks and correct:\n"
            "  BOB                      211   2\n"
            "  ANN                      221   3\n"
            "Winners: ANN with 3 correct\n");
  EXPECT_EQ(KzPool({"POOL.CFG", "show", "2"}).out, scored.out);
  EXPECT_EQ(KzPool({"POOL.CFG", "show", "3"}).out,
            "Week 3: not scored\n"
            "  1  Boston               at New York\n"
            "  2  Denver               at Kansas City\n"
            "  3  Reno                 at Utah\n"
            "Picks (2):\n"
            "  BOB                      111\n"
            "  CAL                      122\n");
}

// A command line that fits no command: a line saying why, the usage, exit
// status 2; the command is checked before the configuration is opened.
TEST(Refusals, ACommandLineOfNoCommandShowsTheUsage) {
  TestDir dir;
  MidSeason(dir);
  struct Case {
    std::vector<std::string> args;
    const char* says;
  } cases[] = {
      {{}, "no configuration file and command"},
      {{"POOL.CFG"}, "no command after POOL.CFG"},
      {{"POOL.CFG", "bogus"}, "unknown command bogus"},
      {{"MISSING.CFG", "bogus"}, "unknown command bogus"},
      {{"POOL.CFG", "correct", "1"}, "correct takes 2 arguments, not 1"},
      {{"POOL.CFG", "enter", "1", "2"}, "enter takes 1 argument, not 2"},
      {{"--dry-run", "--frob", "POOL.CFG", "correct", "1", "12"}, "unknown option --frob"},
  };
  for (const Case& c : cases) {
    PoolRun run = KzPool(c.args);
    EXPECT_EQ(run.status, 2) << c.says;
    EXPECT_EQ(run.err, "kz-pool: " + std::string(c.says) + "\n" + kPoolUsage);
  }
}

// Every refusal: one line on standard error, exit status 1, nothing
// written.
TEST(Refusals, SayWhatIsWrongAndWriteNothing) {
  struct Case {
    std::vector<std::string> args;
    void (*prepare)();
    const char* says;
  } cases[] = {
      {{"POOL.CFG", "enter", "12"}, nullptr, "the week has 3 games, the results give 2"},
      {{"POOL.CFG", "enter", "1x0"}, nullptr, "or a file of team names; 1x0 is neither"},
      {{"POOL.CFG", "enter", "130"}, nullptr, "result 2 is 3: each result is 1"},
      {{"POOL.CFG", "enter", "TEAMS.TXT"},
       [] { WriteFileAtomic("TEAMS.TXT", "Boston\r\nReno\r\nUtah\r\n"); },
       "TEAMS.TXT line 2: \"Reno\" is neither Denver nor Kansas City (nor tie)"},
      {{"POOL.CFG", "enter", "120"},
       [] {
         WriteWeekNow({" 3 ", WeekStatus::kComment, " 6 "});
       },
       "week 3's results are not due: WEEK.NOW says \"COMMENT\", day 6"},
      {{"POOL.CFG", "enter", "120"},
       [] {
         WriteWeekNow({" 4 ", WeekStatus::kNeedUpdate, " 9 "});
       },
       "week 4 is not in NFL.TXT: the season is over"},
      {{"POOL.CFG", "enter", "120"}, [] { DeleteFile("WEEK.NOW"); }, "WEEK.NOW is missing"},
      {{"POOL.CFG", "enter", "120"},
       [] {
         WriteWeekNow({"0", WeekStatus::kComment, "0"});
       },
       "the pool has not started"},
      {{"--dry-run", "POOL.CFG", "enter", "120"}, nullptr, "--dry-run goes with correct only"},
      {{"POOL.CFG", "correct", "3", "120"},
       nullptr,
       "week 3 is not scored: the scored weeks are 1 to 2"},
      {{"POOL.CFG", "correct", "0", "120"}, nullptr, "week 0 is not scored"},
      {{"POOL.CFG", "correct", "two", "120"}, nullptr, "\"two\" is no week number"},
      {{"POOL.CFG", "correct", "2", "1201"}, nullptr, "the week has 3 games, the results give 4"},
      {{"POOL.CFG", "correct", "2", "121"},
       [] { DeleteFile("WEEK1.BAK"); },
       "week 1 has no WEEK1.BAK: the season cannot be replayed"},
      {{"POOL.CFG", "correct", "1", "121"},
       [] { WriteFileAtomic("KZ-ZUZU.LOG", ""); },
       "week 1 has no results in KZ-ZUZU.LOG"},
      {{"POOL.CFG", "rename", "Bob", "ROBERT"}, nullptr, "no player named \"Bob\""},
      {{"POOL.CFG", "rename", "BOB", "BOB \"THE BUILDER\""}, nullptr, "holds a double quote"},
      {{"POOL.CFG", "rename", "ANN", "BOB"},
       nullptr,
       "\"BOB\" plays in this season already: KZ-ZUZU.DAT (\"BOB\",\" 4\"), WEEKLY.DAT"},
      {{"POOL.CFG", "rename", "ANN", "CAL"}, nullptr, "WEEK3.DAT (\"CAL\",\"122\")"},
      {{"POOL.CFG", "remove", "DEE"}, nullptr, "no player named \"DEE\""},
      {{"POOL.CFG", "new-season", "2024"},
       [] { std::filesystem::create_directory("SEASON-2024"); },
       "SEASON-2024 exists already"},
      {{"POOL.CFG", "new-season", "../x"}, nullptr, "\"../x\" cannot name a folder of the pool"},
      {{"POOL.CFG", "show", "9"}, nullptr, "week 9 is not scored"},
      {{"NONE.CFG", "show"}, nullptr, "NONE.CFG"},
  };
  for (const Case& c : cases) {
    std::string what;
    for (const auto& a : c.args) what += a + " ";
    TestDir dir;
    MidSeason(dir);
    if (c.prepare) c.prepare();
    const Snapshot before = PoolSnapshot();
    const size_t entries = std::distance(std::filesystem::directory_iterator("."),
                                         std::filesystem::directory_iterator());
    PoolRun run = KzPool(c.args);
    EXPECT_EQ(run.status, 1) << what;
    EXPECT_EQ(run.out, "") << what;
    EXPECT_EQ(run.err.rfind("kz-pool: ", 0), 0u) << what << run.err;
    EXPECT_NE(run.err.find(c.says), std::string::npos) << what << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << what << run.err;
    EXPECT_EQ(PoolSnapshot(), before) << what;
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."),
                            std::filesystem::directory_iterator()),
              static_cast<long>(entries))
        << what;
  }
}

// While another program works on the pool (holds its lock) every command
// says so and changes nothing.
TEST(Refusals, APoolInTheMiddleOfAnUpdate) {
  TestDir dir;
  MidSeason(dir);
  const Snapshot before = PoolSnapshot();
  pid_t holder = HoldPoolLock(5);
  for (std::vector<std::string> args : {std::vector<std::string>{"POOL.CFG", "enter", "120"},
                                        {"POOL.CFG", "correct", "1", "111"},
                                        {"POOL.CFG", "rename", "ANN", "AN"},
                                        {"POOL.CFG", "new-season"}}) {
    PoolRun run = KzPool(args);
    EXPECT_EQ(run.status, 1) << args[1];
    EXPECT_NE(run.err.find("the pool is busy"), std::string::npos) << run.err;
  }
  kill(holder, SIGKILL);
  WaitChild(holder);
  EXPECT_EQ(PoolSnapshot(), before);
}

// A caller sits at the menu on another node while the sysop corrects week
// 2: the correction does not wait for the caller, and the caller's next
// screen, the scoreboard, shows the corrected standings.
TEST(Correct, ACallerInTheDoorSeesTheCorrection) {
  TestDir dir;
  MidSeason(dir);
  dir.Write("WEEK.NOW", " 3 \r\nCOMMENT\r\n 3 \r\n");
  // Week 2 right is 211, not 221: ANN 3 + 2 = 5, BOB 2 + 3 = 5.
  dir.Write("DOOR.SYS", DoorSys("DEE"));
  FakeHost host({2024, 9, 18, 12, 0, 0});
  host.CallerSends("\r");
  host.Elapse(1);  // the caller reads the menu
  host.CallerSends("S\r\r\r\rE\r");
  bool corrected = false;
  double took = 0;
  host.onInputWait = [&] {
    if (corrected || host.Sent().find("Your Choice") == std::string::npos) return;
    corrected = true;
    const double start = SteadySeconds();
    pid_t node = StartChild([] {
      if (KzPool({"POOL.CFG", "correct", "2", "211"}).status != 0) _exit(3);
    });
    EXPECT_TRUE(ExitedCleanly(WaitChild(node)));
    took = SteadySeconds() - start;
  };
  EXPECT_EQ(RunCall(host, {"POOL.CFG"}), 0);
  ASSERT_TRUE(corrected);
  EXPECT_LT(took, 5);
  std::string sent = host.Sent();
  // The scoreboard after the menu the caller sat at.
  size_t menu = sent.find("Your Choice");
  size_t ann = sent.find(Overall("ANN", 5)), bob = sent.find(Overall("BOB", 5));
  EXPECT_TRUE(ann != std::string::npos && ann > menu);
  EXPECT_TRUE(bob != std::string::npos && bob > menu);
  EXPECT_EQ(sent.find(Overall("ANN", 6)), std::string::npos);
}

// Past a file-size limit the real kz-pool reports the failed write and
// puts the pool back, instead of dying of SIGXFSZ without a word.
TEST(Refusals, AFileSizeLimitIsAReportedErrorThatWritesNothing) {
  struct Case {
    std::vector<std::string> args;
    rlim_t limit;  // bytes: the log as it is, which the first two make longer
  } cases[] = {{{"POOL.CFG", "correct", "2", "111"}, 0},
               {{"POOL.CFG", "enter", "111"}, 0},
               {{"POOL.CFG", "rename", "ANN", "A MUCH LONGER NAME FOR ANN"}, 60}};
  for (const Case& c : cases) {
    const std::vector<std::string>& args = c.args;
    TestDir dir;
    MidSeason(dir);
    const Snapshot before = PoolSnapshot();
    pid_t child = fork();
    if (child == 0) {
      rlimit limit{0, 0};
      getrlimit(RLIMIT_FSIZE, &limit);
      limit.rlim_cur = c.limit ? c.limit : static_cast<rlim_t>(before.at("KZ-ZUZU.LOG").size());
      setrlimit(RLIMIT_FSIZE, &limit);
      int err = open("stderr.out", O_WRONLY | O_CREAT | O_TRUNC, 0644);
      dup2(err, 2);
      std::vector<char*> argv{const_cast<char*>(KZ_POOL_EXE)};
      for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      execv(KZ_POOL_EXE, argv.data());
      _exit(127);
    }
    int status = WaitChild(child);
    ASSERT_TRUE(WIFEXITED(status)) << args[1] << " ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 1) << args[1];
    const std::string said = dir.Read("stderr.out");
    EXPECT_EQ(said.rfind("kz-pool: ", 0), 0u) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    Snapshot after = PoolSnapshot();
    after.erase("stderr.out");
    EXPECT_EQ(after, before) << args[1];
  }
}

// The wait for another program's lock runs on the steady clock: a step of
// the wall clock an hour either way neither stalls kz-pool nor ends its
// wait early (a fiftieth of the 30 seconds here).
TEST(Refusals, TheLockWaitOutlastsAClockStepEitherWay) {
  for (const char* to : {"2026-11-01 04:59:59", "2026-11-01 06:59:59"}) {
    SteppedClock clock("2026-11-01 05:59:59");
    if (!clock.Available()) GTEST_SKIP() << "no libfaketime";
    TestDir dir;
    MidSeason(dir);
    pid_t holder = HoldPoolLock(30);
    double took = SecondsWithAStep("cd '" + dir.path() + "' && KZ_POOL_LOCK_SCALE=0.02 " +
                                       clock.Environment() + "timeout 20 " + KZ_POOL_EXE +
                                       " POOL.CFG show >out.txt 2>err.txt",
                                   clock, 0.2, to);
    kill(holder, SIGKILL);
    WaitChild(holder);
    EXPECT_GT(took, 0.55) << to;
    EXPECT_LT(took, 8) << to;
    EXPECT_NE(dir.Read("err.txt").find("busy"), std::string::npos) << dir.Read("err.txt");
  }
}

// A whole call by `caller` of week 3 that sends `first`, then, while the
// door waits at the pick screen's "[C]orrect or [R]eenter", runs kz-pool
// with `args` in a program of its own, then sends `rest`. Returns what the
// caller received; `ran` is kz-pool's exit status.
std::string CallBeatenAtC(const TestDir& dir, const std::string& caller, const std::string& first,
                          const std::vector<std::string>& args, const std::string& rest, int& ran) {
  dir.Write("DOOR.SYS", DoorSys(caller));
  FakeHost host({2024, 9, 18, 12, 0, 0});
  host.CallerSends("\r" + first);
  host.Elapse(1);  // the caller thinks it over
  host.CallerSends(rest);
  ran = -1;
  host.onInputWait = [&] {
    if (ran != -1 || host.Sent().find("[C]orrect or [R]eenter") == std::string::npos) return;
    pid_t other = StartChild([&] { _exit(KzPool(args).status); });
    int status = WaitChild(other);
    ran = WIFEXITED(status) ? WEXITSTATUS(status) : 99;
  };
  EXPECT_EQ(RunCall(host, {"POOL.CFG"}), 0);
  return host.Sent();
}

// Picks confirmed after new-season put the season away belong to neither
// season: the old season's week 3 keeps its records, the new pool gets no
// week 3, and the caller is shown the new pool's week.
TEST(NewSeason, PicksConfirmedMeanwhileLandInNeitherSeason) {
  TestDir dir;
  MidSeason(dir);
  dir.Write("WEEK.NOW", " 3 \r\nCOMMENT\r\n 3 \r\n");
  const std::string week3 = dir.Read("WEEK3.DAT");
  int ran = 0;
  std::string sent = CallBeatenAtC(dir, "DEE", "T\r1\r1\r1\r",
                                   {"--force", "POOL.CFG", "new-season", "OLD"}, "C\rE\r", ran);
  ASSERT_EQ(ran, 0);
  EXPECT_EQ(dir.Read("SEASON-OLD/WEEK3.DAT"), week3);
  EXPECT_EQ(dir.Read("WEEK3.DAT"), "<missing>");
  size_t asked = sent.find("[C]orrect or [R]eenter");
  EXPECT_NE(sent.find("THE DE DUVI   Week: 1", asked), std::string::npos) << sent.substr(asked);
  EXPECT_EQ(sent.find("You Have Already Selected", asked), std::string::npos);
}

// A season name too long for a folder is refused, and the pool stays as it
// was and usable: the roll-back finds no folder to remove.
TEST(NewSeason, ANameTooLongForAFolderLeavesThePoolUsable) {
  TestDir dir;
  MidSeason(dir);
  const Snapshot before = PoolSnapshot();
  PoolRun run = KzPool({"--force", "POOL.CFG", "new-season", std::string(249, 'B')});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("File name too long"), std::string::npos) << run.err;
  EXPECT_EQ(PoolSnapshot(), before);  // no journal, no undo file
  EXPECT_EQ(KzPool({"POOL.CFG", "show", "2"}).status, 0);
  EXPECT_EQ(KzPool({"--force", "POOL.CFG", "new-season", std::string(248, 'B')}).status, 0);
}

// new-season refuses a season whose weeks are not all scored, naming them,
// unless --force says to put it away all the same.
TEST(NewSeason, RefusesASeasonNotOverUnlessForced) {
  TestDir dir;
  MidSeason(dir);
  const Snapshot before = PoolSnapshot();
  PoolRun run = KzPool({"POOL.CFG", "new-season"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err,
            "kz-pool: the season is not over: week 3 is not scored (--force puts it away all the "
            "same)\n");
  EXPECT_EQ(PoolSnapshot(), before);
  // Week 2 due: weeks 2 and 3 are still to play.
  dir.Write("WEEK.NOW", " 2 \r\nNEED UPDATE\r\n 9 \r\n");
  EXPECT_EQ(KzPool({"POOL.CFG", "new-season"}).err,
            "kz-pool: the season is not over: weeks 2 to 3 are not scored (--force puts it away "
            "all the same)\n");
  // Past the schedule's last week the season is over.
  dir.Write("WEEK.NOW", " 4 \r\nUSER UPDATED\r\n 1 \r\n");
  EXPECT_EQ(KzPool({"POOL.CFG", "new-season", "DONE"}).status, 0);
  EXPECT_EQ(KzPool({"--force", "POOL.CFG", "show"}).err,
            "kz-pool: --force goes with new-season only\n");
}

// Results entered at the door after kz-pool scored the week: scored once,
// and the caller and the error log are told.
TEST(Enter, ResultsEntryBeatenByKzPoolIsToldNotDropped) {
  TestDir dir;
  MidSeason(dir);
  int ran = 0;
  std::string sent =
      CallBeatenAtC(dir, "DEE", "Y\rYES\r2\r2\r2\r", {"POOL.CFG", "enter", "111"}, "C\r\rE\r", ran);
  ASSERT_EQ(ran, 0);
  const std::string log = dir.Read("KZ-ZUZU.LOG");
  EXPECT_EQ(Count(log, "Updating Zuzu on"), 3);  // weeks 1, 2 and 3, once each
  EXPECT_NE(SplitLastHeader(log).first.find("Fred C Smith"), std::string::npos);  // kz-pool's
  size_t asked = sent.find("[C]orrect or [R]eenter");
  size_t told = sent.find("Week 3 was scored meanwhile: your results were not used.", asked);
  size_t menu = sent.find("THE DE DUVI   Week: 4", asked);
  EXPECT_NE(told, std::string::npos);
  EXPECT_TRUE(menu != std::string::npos && told < menu);
  EXPECT_NE(dir.Read("KZ-ZUZU.ERR")
                .find("results of week 3 entered by DEE not used: the week was "
                      "scored meanwhile"),
            std::string::npos);
}

}  // namespace
}  // namespace kz
