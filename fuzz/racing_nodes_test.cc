// Several nodes, and KZ-MAINT, working on one pool at the same instant:
// each is a process of its own, released together.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <vector>

#include "common/calendar.h"
#include "common/files.h"
#include "common/journal.h"
#include "common/log_block.h"
#include "common/pool_lock.h"
#include "common/records.h"
#include "common/score_week.h"
#include "common/test_dir.h"
#include "common/test_process.h"
#include "door/call/test_call.h"
#include "door/screens/pick_screen.h"
#include "door/screens/screen_loop.h"
#include "maint/maint.h"

namespace kz {
namespace {

// Holds children at one point until all of them have been started.
class StartLine {
 public:
  StartLine() { EXPECT_EQ(pipe(fds_), 0); }
  ~StartLine() {
    close(fds_[0]);
    close(fds_[1]);
  }
  // In a child: waits for the start.
  void Wait() {
    char c;
    EXPECT_EQ(read(fds_[0], &c, 1), 1);
  }
  // In the parent: starts `n` children.
  void Go(int n) { EXPECT_EQ(write(fds_[1], std::string(n, 'x').data(), n), n); }

 private:
  int fds_[2];
};

constexpr int kNodes = 8;

UpdateRequest Results(int week) {
  UpdateRequest r;
  r.week = week;
  r.callerName = "NODE CALLER";
  r.now = {2024, 9, 12, 20, 0, 0};
  r.gameLines = {"game one", "game two", "game three", "game four"};
  r.results = "1111";
  r.computerPicks = "2222";
  return r;
}

// Eight trusted callers confirm the same results at the same moment, week
// after week: each week is scored by exactly one of them, the others find
// it scored and change nothing.
TEST(RacingNodes, AWeekIsScoredOnceHoweverManyNodesConfirm) {
  TestDir dir;
  dir.Write("KZ-ZUZU.DAT", QuotedRecord("ANN", " 10") + QuotedRecord("BOB", " 3"));
  dir.Write("WEEK.NOW", " 5 \r\nNEED UPDATE\r\n 9 \r\n");
  int ann = 10, bob = 3;
  for (int week = 5; week <= 8; ++week) {
    dir.Write("WEEK" + std::to_string(week) + ".DAT",
              QuotedRecord("ANN", "1111") + QuotedRecord("BOB", "1122"));
    StartLine start;
    std::vector<pid_t> nodes;
    for (int n = 0; n < kNodes; ++n)
      nodes.push_back(StartChild([&] {
        start.Wait();
        if (!ScoreWeek(Results(week))) _exit(3);  // found the week scored
      }));
    start.Go(kNodes);
    int scored = 0, found = 0;
    for (pid_t node : nodes) {
      int status = WaitChild(node);
      ASSERT_TRUE(WIFEXITED(status));
      if (WEXITSTATUS(status) == 0) ++scored;
      if (WEXITSTATUS(status) == 3) ++found;
    }
    EXPECT_EQ(scored, 1) << "week " << week;
    EXPECT_EQ(found, kNodes - 1) << "week " << week;
    // Results 1111: ANN's 1111 scores 4, BOB's 1122 scores 2.
    ann += 4;
    bob += 2;
    EXPECT_EQ(dir.Read("KZ-ZUZU.DAT"), QuotedRecord("ANN", " " + std::to_string(ann)) +
                                           QuotedRecord("BOB", " " + std::to_string(bob)));
    EXPECT_EQ(dir.Read("WEEK.NOW"),
              " " + std::to_string(week + 1) + " \r\nUSER UPDATED\r\n 1 \r\n");
  }
  // One log block per week.
  int blocks = 0;
  for (const std::string& line : ReadLines(kLogFile))
    if (line.find("*WEEK*") != std::string::npos) ++blocks;
  EXPECT_EQ(blocks, 4);
}

// KZ-MAINT run over and over while a node scores the week: however its
// runs fall around the update, none writes the scored week back into
// WEEK.NOW (the update's move to week 6 is never undone).
TEST(RacingNodes, MaintenanceNeverWritesTheScoredWeekBack) {
  constexpr int kRounds = 6;
  for (int round = 0; round < kRounds; ++round) {
    TestDir dir;
    dir.Write("KZ.CFG",
              "0\r\nDOOR.SYS\r\nSYSOP\r\nBBS\r\nB.ASC\r\nB.ANS\r\n1\r\n17\r\n"
              "TRUST\r\nWEDNESDAY\r\nSUNDAY\r\nYES\r\nCOMMENT\r\n");
    dir.Write("WEEK.NOW", " 5 \r\nNEED UPDATE\r\n 9 \r\n");
    dir.Write("WEEK5.DAT", QuotedRecord("ANN", "1111"));
    StartLine start;
    pid_t maint = StartChild([&] {
      FILE* nowhere = fopen("/dev/null", "w");
      AnsiConsole console(nowhere, false);
      // A Thursday: day 2 of a pool week that starts on Wednesdays.
      MaintHost host{console, [] { return DateTime{2024, 9, 12, 4, 0, 0}; }, [](double) {}};
      start.Wait();
      // Runs until a few after the node is done.
      for (int after = 0; after < 3; after += FileExists("NODE.DONE")) {
        RunMaintenance("KZ.CFG", host);
        usleep(200);  // lets a waiting node take the lock
      }
    });
    pid_t node = StartChild([&] {
      start.Wait();
      usleep(500 + round * 300);  // somewhere among the maintenance runs
      if (!ScoreWeek(Results(5))) _exit(3);
      CreateEmptyFile("NODE.DONE");
    });
    start.Go(2);
    ASSERT_TRUE(ExitedCleanly(WaitChild(node)));
    ASSERT_TRUE(ExitedCleanly(WaitChild(maint)));
    // After the update: week 6 as KZ-MAINT writes it back, and Thursday's
    // day 2 of the week.
    EXPECT_EQ(dir.Read("WEEK.NOW"), "6\r\nUSER UPDATED\r\n 2 \r\n") << "round " << round;
    EXPECT_EQ(dir.Read("KZ-ZUZU.DAT"), QuotedRecord("ANN", " 4")) << "round " << round;
    EXPECT_EQ(dir.Read("WEEK5.DAT"), "<missing>") << "round " << round;
  }
}

// SIGHUP or SIGTERM (the board hanging up, the system going down) at any
// instant of an update: the node ends only once the update is whole, so
// the pool is as before or as after with nothing left to put back.
TEST(RacingNodes, AnEndingSignalNeverCutsAnUpdate) {
  auto writePool = [](const TestDir& dir) {
    dir.Write("WEEK.NOW", " 5 \r\nNEED UPDATE\r\n 9 \r\n");
    dir.Write("KZ-ZUZU.DAT", QuotedRecord("ANN", " 10"));
    dir.Write("WEEK5.DAT", QuotedRecord("ANN", "1111"));
  };
  // The signals fall over the time an update takes.
  useconds_t span = 0;
  {
    TestDir dir;
    writePool(dir);
    const double start = SteadySeconds();
    ScoreWeek(Results(5));
    span = static_cast<useconds_t>((SteadySeconds() - start) * 1e6);
  }
  std::mt19937 random(7);
  int before = 0, after = 0;
  for (int round = 0; round < 30; ++round) {
    TestDir dir;
    writePool(dir);
    StartLine start;
    pid_t node = StartChild([&] {
      start.Wait();
      ScoreWeek(Results(5));
      pause();  // done: waits for the signal
    });
    start.Go(1);
    usleep(std::uniform_int_distribution<useconds_t>(0, span + 200)(random));
    int sig = round % 2 ? SIGHUP : SIGTERM;
    kill(node, sig);
    int status = WaitChild(node);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig);
    EXPECT_EQ(dir.Read(kJournalFile), "<missing>") << "round " << round << ": cut short";
    std::string now = dir.Read("WEEK.NOW"), standings = dir.Read("KZ-ZUZU.DAT");
    if (now == " 5 \r\nNEED UPDATE\r\n 9 \r\n" && standings == QuotedRecord("ANN", " 10")) ++before;
    else if (now == " 6 \r\nUSER UPDATED\r\n 1 \r\n" && standings == QuotedRecord("ANN", " 14"))
      ++after;
    else ADD_FAILURE() << "round " << round << ": WEEK.NOW " << now << ", standings " << standings;
  }
  printf("update %u us; signalled before it %d, during or after it %d\n", span, before, after);
}

// Every file of the current directory with its bytes, the lock file aside.
std::map<std::string, std::string> PoolSnapshot() {
  std::map<std::string, std::string> files;
  for (const auto& e : std::filesystem::directory_iterator("."))
    if (e.path().filename() != kPoolLockFile)
      files[e.path().filename()] = ReadFile(e.path().filename().string());
  return files;
}

// A pool of week 5 with its results due; three players, the week's picks,
// standings, winners and a log.
void WriteWeekFive(const TestDir& dir) {
  dir.Write("WEEK.NOW", " 5 \r\nNEED UPDATE\r\n 9 \r\n");
  dir.Write("KZ-ZUZU.DAT", QuotedRecord("ANN", " 10") + QuotedRecord("BOB", " 3"));
  dir.Write("WEEKLY.DAT", QuotedRecord("ANN", " 4") + QuotedRecord("BOB", " 1"));
  dir.Write("WEEKLY.WIN", QuotedRecord("ANN", "1"));
  dir.Write("WEEK5.DAT", QuotedRecord("ANN", "1111") + QuotedRecord("BOB", "1122") +
                             QuotedRecord("CAL", "2222"));
  dir.Write("WEEK6.DAT", "");
  dir.Write(kLogFile, "X Updating Zuzu on 09-05-2024 20:00:00  *WEEK*= 4\r\n\r\n*END*\r\n");
}

// SIGKILL at random instants of the weekly update (the node's power cut):
// the next program to take the pool's lock finds it exactly as before the
// update or exactly as after it, and a week left as before is scored once
// by the next results entry.
TEST(RacingNodes, AKilledUpdateLeavesThePoolBeforeOrAfter) {
  using Snapshot = std::map<std::string, std::string>;
  Snapshot before, after;
  useconds_t span = 0;
  for (int i = 0; i < 3; ++i) {  // the longest of three updates
    TestDir dir;
    WriteWeekFive(dir);
    before = PoolSnapshot();
    const double start = SteadySeconds();
    ASSERT_TRUE(ScoreWeek(Results(5)));
    span = std::max(span, static_cast<useconds_t>((SteadySeconds() - start) * 1e6));
    after = PoolSnapshot();
  }
  const char* runsText = getenv("KZ_KILL_RUNS");
  const int runs = runsText ? atoi(runsText) : 60;
  std::mt19937 random(99);
  int sawBefore = 0, sawAfter = 0, cut = 0;
  for (int run = 0; run < runs; ++run) {
    TestDir dir;
    WriteWeekFive(dir);
    pid_t node = StartChild([] { ScoreWeek(Results(5)); });
    usleep(std::uniform_int_distribution<useconds_t>(0, span + span / 2)(random));
    kill(node, SIGKILL);
    WaitChild(node);
    cut += FileExists(kJournalFile);  // killed in the middle of its writes
    { PoolLock lock; }                // the next node puts back what the kill left
    Snapshot now = PoolSnapshot();
    if (now == before) {
      ++sawBefore;
      ASSERT_TRUE(ScoreWeek(Results(5)));
      EXPECT_EQ(PoolSnapshot(), after) << "run " << run << ": scored again, not once";
    } else if (now == after) {
      ++sawAfter;
    } else {
      for (const auto& [name, bytes] : now)
        if (before[name] != bytes && after[name] != bytes) ADD_FAILURE() << "  torn: " << name;
      FAIL() << "run " << run << ": the pool is neither as before nor as after";
    }
  }
  printf(
      "weekly update killed %d times (%d in the middle of its writes): %d as before (then "
      "scored once), %d as after\n",
      runs, cut, sawBefore, sawAfter);
}

// Callers on four nodes confirm their picks while a fifth node scores the
// week: every record stored is scored (it is in the week's backup), every
// other caller is sent back to the menu of the new week, and no record
// lands in a picks file of the scored week.
TEST(RacingNodes, PicksStoredDuringTheUpdateAreScoredOrRefused) {
  constexpr int kPickers = 4;
  TestDir dir;
  WriteWeekFive(dir);  // three records in
  StartLine start;
  std::vector<pid_t> pickers;
  for (int n = 0; n < kPickers; ++n)
    pickers.push_back(StartChild([&, n] {
      start.Wait();
      int stored = 0;
      // Until a few callers after the update is done.
      for (int r = 0, after = 0; after < 3; ++r, after += FileExists("NODE.DONE")) {
        TestCall call;
        SetCallerName(call.door.call, "NODE " + std::to_string(n) + " CALLER " + std::to_string(r));
        call.door.player.currentWeek = 5;
        call.door.player.games = PickedGames("1111");
        call.door.player.mode = CallMode::kPicked;
        StorePicks(ScreensOf(call.door));
        stored += call.door.player.mode == CallMode::kPicked;
        usleep(100);
      }
      WriteFileAtomic("STORED" + std::to_string(n), std::to_string(stored));
    }));
  pid_t scorer = StartChild([&] {
    start.Wait();
    usleep(2000);
    if (!ScoreWeek(Results(5))) _exit(3);
    CreateEmptyFile("NODE.DONE");
  });
  start.Go(kPickers + 1);
  for (pid_t p : pickers) EXPECT_TRUE(ExitedCleanly(WaitChild(p)));
  EXPECT_TRUE(ExitedCleanly(WaitChild(scorer)));
  EXPECT_EQ(dir.Read("WEEK5.DAT"), "<missing>") << "picks stored for a week already scored";
  int stored = 0;
  for (int n = 0; n < kPickers; ++n) stored += std::stoi(dir.Read("STORED" + std::to_string(n)));
  std::vector<Pair> scored = ReadPairs("WEEK5.BAK");
  EXPECT_EQ(scored.size(), size_t(3 + stored)) << "a stored record was not scored";
  for (const Pair& p : scored) EXPECT_EQ(p.text.size(), 4u) << p.name;
}

// The same caller on two nodes confirms their picks at the same instant,
// again and again: each time one record is stored, and the other node's
// caller is sent back to the menu, which shows them as having played.
TEST(RacingNodes, TheSameCallerOnTwoNodesStoresOneRecord) {
  TestDir dir;
  dir.Write("WEEK.NOW", " 5 \r\nUSER UPDATED\r\n 2 \r\n");
  for (int round = 0; round < 40; ++round) {
    dir.Write("WEEK5.DAT", QuotedRecord("ANN", "1111"));
    StartLine start;
    std::vector<pid_t> nodes;
    for (int n = 0; n < 2; ++n)
      nodes.push_back(StartChild([&] {
        TestCall call;
        SetCallerName(call.door.call, "JOHN SMITH");
        call.door.player.currentWeek = 5;
        call.door.player.games = PickedGames("1201");
        call.door.player.mode = CallMode::kPicked;
        start.Wait();
        StorePicks(ScreensOf(call.door));
        if (call.door.player.mode != CallMode::kPicked) _exit(3);  // sent back
      }));
    start.Go(2);
    int storedBy = 0;
    for (pid_t p : nodes) storedBy += ExitedCleanly(WaitChild(p));
    std::vector<Pair> records = ReadPairs("WEEK5.DAT");
    ASSERT_EQ(records.size(), 2u) << "round " << round;
    EXPECT_EQ(records[1].name, "JOHN SMITH");
    EXPECT_EQ(storedBy, 1) << "round " << round;
  }
}

// A node that offered the results entry for week 5 a moment after another
// node scored it (its caller check read WEEK.NOW just before) leaves the
// picks callers have since stored for week 6 alone.
TEST(RacingNodes, AResultsOfferForAScoredWeekKeepsTheNextWeeksPicks) {
  TestDir dir;
  dir.Write("WEEK.NOW", " 6 \r\nUSER UPDATED\r\n 1 \r\n");
  dir.Write("WEEK6.DAT", QuotedRecord("MARY JONES", "1212"));
  TestCall call;  // a Wednesday noon: the door is open
  call.host.CallerSends("N\r");
  call.door.call.openDayName = "WEDNESDAY";
  call.door.call.lockDayName = "SUNDAY";
  call.Run([](Door& d) {
    d.player.currentWeek = 5;
    RunScreens(ScreensOf(d), d.call.farewellLine, d.caller, Screen::kResultsOffer);
  });
  EXPECT_EQ(dir.Read("WEEK6.DAT"), QuotedRecord("MARY JONES", "1212"));
}

}  // namespace
}  // namespace kz
