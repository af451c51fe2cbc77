/*
 * Plays whole leagues on disk: a hub and two boards in their own folders under one test directory,
 * with Carry in the mailer's place. A test scores weeks on the boards, runs each pool through
 * RunLeagueIn, and reads the league files, the report and the printed lines. Files move between
 * boards only when Carry is called, so leaving out a call or a run plays a late or unconfirmed
 * delivery.
 */
#include "league/run.h"

#include <sys/stat.h>

#include <functional>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "common/test_records.h"
#include "league/test_league.h"

namespace kz {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

constexpr char kKey1[] = "first-board-key-0123456789";
constexpr char kKey2[] = "second-board-key-0123456789";

// A hub and two boards on one machine, week 1 and 2 of a two-game schedule.
class League : public ::testing::Test {
 protected:
  // All three pools get the same schedule, without which the hub would leave a member's weeks out.
  // The hub's configuration lists both members with their keys, and each board is given only its
  // own.
  void SetUp() override {
    hub = {"hub", {2, 5020, 100, 0}, dir.path() + "/hub"};
    b1 = {"b1", {2, 5020, 200, 0}, dir.path() + "/b1"};
    b2 = {"b2", {2, 5020, 300, 0}, dir.path() + "/b2"};
    std::string nfl = TestSchedule(4, 2);
    SetUpBoard(
        hub,
        HubConfig(hub, {"2:5020/200 " + std::string(kKey1), "2:5020/300 " + std::string(kKey2)}),
        nfl);
    SetUpBoard(b1, BoardConfig(b1, hub, kKey1), nfl);
    SetUpBoard(b2, BoardConfig(b2, hub, kKey2), nfl);
  }

  // Every board runs, the mailer carries its files to the hub, the hub
  // runs, the mailer carries the standings back and the boards run again.
  void Round() {
    // A failed ASSERT leaves only this helper, and the calling test goes on. The boards run once
    // more at the end to take in the standings just carried; `hubOut` keeps what the hub printed
    // in the latest round.
    for (const TestBoard* b : {&b1, &b2}) {
      ASSERT_EQ(RunLeagueIn(*b).status, 0);
      Carry(*b, hub);
    }
    auto h = RunLeagueIn(hub);
    ASSERT_EQ(h.status, 0) << h.err;
    hubOut = h.out;
    for (const TestBoard* b : {&b1, &b2}) {
      Carry(hub, *b);
      ASSERT_EQ(RunLeagueIn(*b).status, 0);
    }
  }

  std::string Read(const TestBoard& b, const std::string& name) {
    auto path = FindFile(b.pool() + "/" + name);
    return path ? ReadFile(*path) : "<missing>";
  }

  TestDir dir;
  TestBoard hub, b1, b2;
  std::string hubOut;
};

// Week 1 (results 12): ANN@hub 2, BOB@hub 1, ANN@b1 2, CAL@b1 1, DEE@b2 0.
// Week 2 (results 21): ANN@hub 2, BOB@hub 2, ANN@b1 1, CAL@b1 2; b1 entered
// 22 as its results, b2 sent nothing.
void PlayTwoWeeks(const TestBoard& hub, const TestBoard& b1, const TestBoard& b2) {
  ScoreTestWeek(hub, 1, {{"ANN", "12"}, {"BOB", "11"}}, "12");
  ScoreTestWeek(b1, 1, {{"ANN", "12"}, {"CAL", "22"}}, "12");
  ScoreTestWeek(b2, 1, {{"DEE", "21"}}, "12");
  ScoreTestWeek(hub, 2, {{"ANN", "21"}, {"BOB", "21"}}, "21");
  // With b1's own results `22`, CAL's `21` would score 1 and ANN's `11` nothing; with the hub's
  // `21` they score 2 and 1. The expected standings thus show whose results were used.
  ScoreTestWeek(b1, 2, {{"ANN", "11"}, {"CAL", "21"}}, "22");
}

TEST_F(League, EveryBoardKeepsTheStandingsWorkedByHand) {
  PlayTwoWeeks(hub, b1, b2);
  Round();
  // Worked by hand with the pool's exchange sort: week 1 sorts to ANN@hub,
  // ANN@b1, BOB, CAL, DEE; week 2 adds 2, 1, 2 and 2.
  const std::string standings =
      "\"ANN\",\"2:5020/100\",\" 4\"\r\n"
      "\"ANN\",\"2:5020/200\",\" 3\"\r\n"
      "\"BOB\",\"2:5020/100\",\" 3\"\r\n"
      "\"CAL\",\"2:5020/200\",\" 3\"\r\n"
      "\"DEE\",\"2:5020/300\",\" 0\"\r\n";
  // Week 1 is won by the ANN of both boards with 2, week 2 by the hub's ANN, BOB and CAL with 2,
  // so the hub's ANN has two wins and the other three one each.
  const std::string wins =
      "\"ANN\",\"2:5020/100\",\" 2\"\r\n"
      "\"ANN\",\"2:5020/200\",\"1\"\r\n"
      "\"BOB\",\"2:5020/100\",\"1\"\r\n"
      "\"CAL\",\"2:5020/200\",\"1\"\r\n";
  // Holds week 2 alone, so DEE, with nothing sent for it, is absent, and CAL's 2 moves above the 1
  // of b1's ANN though b1 lists ANN first.
  const std::string week =
      " 2 \r\n"
      "\"ANN\",\"2:5020/100\",\" 2\"\r\n"
      "\"BOB\",\"2:5020/100\",\" 2\"\r\n"
      "\"CAL\",\"2:5020/200\",\" 2\"\r\n"
      "\"ANN\",\"2:5020/200\",\" 1\"\r\n";
  for (const TestBoard* b : {&hub, &b1, &b2}) {
    EXPECT_EQ(Read(*b, "LEAGUE.DAT"), standings) << b->name;
    EXPECT_EQ(Read(*b, "LEAGUE.WIN"), wins) << b->name;
    EXPECT_EQ(Read(*b, "LEAGUE.WEK"), week) << b->name;
  }
  std::string report = Read(hub, "LEAGUE.RPT");
  EXPECT_THAT(report, HasSubstr("week 2: the results of 2:5020/200 differ from the hub's "
                                "(22 against 21)\r\n"));
  EXPECT_THAT(report, HasSubstr("week 2: nothing from 2:5020/300 yet\r\n"));
  EXPECT_THAT(report, Not(HasSubstr("week 1: the results")));
  EXPECT_THAT(hubOut, HasSubstr("differ from the hub's"));

  // b2 sends its week 2 late: DEE picked 21 and joins the week's winners.
  ScoreTestWeek(b2, 2, {{"DEE", "21"}}, "21");
  // The hub merges from its first week again in each run, so the late file changes week 2 itself:
  // DEE goes from 0 to 2 and becomes its fourth winner.
  Round();
  for (const TestBoard* b : {&hub, &b1, &b2}) {
    EXPECT_EQ(Read(*b, "LEAGUE.DAT"),
              "\"ANN\",\"2:5020/100\",\" 4\"\r\n"
              "\"ANN\",\"2:5020/200\",\" 3\"\r\n"
              "\"BOB\",\"2:5020/100\",\" 3\"\r\n"
              "\"CAL\",\"2:5020/200\",\" 3\"\r\n"
              "\"DEE\",\"2:5020/300\",\" 2\"\r\n")
        << b->name;
    EXPECT_EQ(Read(*b, "LEAGUE.WIN"), wins + "\"DEE\",\"2:5020/300\",\"1\"\r\n") << b->name;
  }
  EXPECT_THAT(Read(hub, "LEAGUE.RPT"), Not(HasSubstr("nothing from")));

  // The hub's own week 1 cannot be read: the league's week 1 is left out, and the report says so.
  InDir(hub.pool(), [] { unlink("WEEK1.BAK"); });
  ASSERT_EQ(RunLeagueIn(hub).status, 0);
  EXPECT_THAT(Read(hub, "LEAGUE.RPT"), HasSubstr("left out: week 1 has no WEEK1.BAK\r\n"));
  EXPECT_THAT(Read(hub, "LEAGUE.DAT"), HasSubstr("\"ANN\",\"2:5020/100\",\" 2\"\r\n"));
}

TEST_F(League, RunsAgainChangeNothingAndSendNothing) {
  PlayTwoWeeks(hub, b1, b2);
  Round();
  // Taken after a full round, when the week files have been delivered and confirmed; two further
  // rounds must then leave each pool as it is.
  std::map<std::string, std::map<std::string, std::string>> before;
  for (const TestBoard* b : {&hub, &b1, &b2})
    InDir(b->pool(), [&] { before[b->name] = PoolSnapshot(); });
  for (int i = 0; i < 2; ++i) Round();
  for (const TestBoard* b : {&hub, &b1, &b2}) {
    InDir(b->pool(), [&] { EXPECT_EQ(PoolSnapshot(), before[b->name]) << b->name; });
    EXPECT_TRUE(FolderNames(b->outbound()).empty()) << b->name;
    EXPECT_TRUE(FolderNames(b->pool() + "/LEAGUE.OUT").empty()) << b->name;
    EXPECT_TRUE(FolderNames(b->inbound()).empty()) << b->name;
  }
}

TEST_F(League, ANewKeyMakesTheStandingsAgainUnderIt) {
  PlayTwoWeeks(hub, b1, b2);
  Round();
  const std::string newKey = "the-new-key-of-board-one-0123";
  // Both ends change to the new key before either runs. The standings themselves are the same, but
  // the digest kept for them is an HMAC under the member's key, so it changes for b1 alone and
  // only b1's file is made again.
  SetUpBoard(hub, HubConfig(hub, {"2:5020/200 " + newKey, "2:5020/300 " + std::string(kKey2)}),
             TestSchedule(4, 2));
  SetUpBoard(b1, BoardConfig(b1, hub, newKey), TestSchedule(4, 2));
  auto h = RunLeagueIn(hub);
  EXPECT_THAT(h.out, HasSubstr("made the standings for 2:5020/200"));
  EXPECT_THAT(h.out, Not(HasSubstr("made the standings for 2:5020/300")));
  Carry(hub, b1);
  auto b = RunLeagueIn(b1);
  EXPECT_THAT(b.out, HasSubstr("took in the league's standings"));
  EXPECT_THAT(b.out, Not(HasSubstr("refused")));
}

TEST_F(League, AWeekTheHubHasNotScoredWaits) {
  ScoreTestWeek(hub, 1, {{"ANN", "12"}}, "12");
  ScoreTestWeek(b1, 1, {{"CAL", "12"}}, "12");
  ScoreTestWeek(b1, 2, {{"CAL", "21"}}, "21");
  Round();
  EXPECT_EQ(Read(hub, "LEAGUE.DAT"),
            "\"ANN\",\"2:5020/100\",\" 2\"\r\n\"CAL\",\"2:5020/200\",\" 2\"\r\n");
  EXPECT_THAT(Read(hub, "LEAGUE.RPT"),
              HasSubstr("week 2 of 2:5020/200 waits for the hub's results"));
  ScoreTestWeek(hub, 2, {{"ANN", "11"}}, "21");
  // No new delivery is needed: the hub kept b1's week 2 from the first round. CAL's `21` then adds
  // 2 for 4, and ANN's `11` adds 1 for 3, so they change places.
  ASSERT_EQ(RunLeagueIn(hub).status, 0);
  EXPECT_EQ(Read(hub, "LEAGUE.DAT"),
            "\"CAL\",\"2:5020/200\",\" 4\"\r\n\"ANN\",\"2:5020/100\",\" 3\"\r\n");
}

TEST_F(League, ACorrectedWeekIsSentAgainAndReplacesTheOldOne) {
  ScoreTestWeek(hub, 1, {{"ANN", "12"}}, "12");
  ScoreTestWeek(b1, 1, {{"CAL", "12"}}, "11");
  Round();
  EXPECT_THAT(Read(hub, "LEAGUE.RPT"), HasSubstr("week 1: the results of 2:5020/200 differ"));
  // The board corrects its week: its results now agree, and a player is renamed.
  InDir(b1.pool(), [&] {
    WriteFileAtomic("WEEK1.BAK", Records({{"CALVIN", "12"}}));
    std::string log = ReadFile("KZ-ZUZU.LOG");
    // The search text is seven bytes with its CR LF, and its replacement is as long. If the log
    // lacked it, replace would throw std::out_of_range and the test would fail instead of going on
    // with the old result.
    size_t at = log.find("H1  1\r\n");
    log.replace(at, 7, "H1  2\r\n");
    WriteFileAtomic("KZ-ZUZU.LOG", log);
  });
  auto r = RunLeagueIn(b1);
  EXPECT_THAT(r.out, HasSubstr("made week 1 for the hub (sequence 2, 1 players)"));
  Carry(b1, hub);
  ASSERT_EQ(RunLeagueIn(hub).status, 0);
  // CAL is gone: the new file replaces the board's whole week and does not add to it.
  EXPECT_EQ(Read(hub, "LEAGUE.DAT"),
            "\"ANN\",\"2:5020/100\",\" 2\"\r\n\"CALVIN\",\"2:5020/200\",\" 2\"\r\n");
  EXPECT_THAT(Read(hub, "LEAGUE.RPT"), Not(HasSubstr("differ")));
}

TEST_F(League, TheMailersBusyFlagKeepsTheFlowFileUntouched) {
  ScoreTestWeek(b1, 1, {{"CAL", "12"}}, "12");
  FlowFiles flow = FlowFilesFor(b1.outbound(), 2, hub.address);
  // The flag holds a process number. The test's parent is running while the test does, so the flag
  // cannot pass for one left by a dead program.
  const std::string mailer = std::to_string(getppid()) + "\n";  // a live program's flag
  WriteFileAtomic(flow.busy, mailer);
  auto r = RunLeagueIn(b1);
  // A busy address is not a failure: the made file stays in LEAGUE.OUT and the next run attaches
  // it.
  EXPECT_EQ(r.status, 0);
  EXPECT_THAT(r.out, HasSubstr("2:5020/100 is busy"));
  EXPECT_NE(access(flow.flow.c_str(), F_OK), 0);
  EXPECT_EQ(ReadFile(flow.busy), mailer);  // the mailer's flag, not ours to take
  unlink(flow.busy.c_str());
  r = RunLeagueIn(b1);
  EXPECT_THAT(r.out, Not(HasSubstr("made week")));  // the same file, attached now
  // The name carries the board's address, week 1 and sequence 1; comparing the whole flow file
  // shows that it was attached once.
  EXPECT_EQ(ReadFile(flow.flow), "^" + b1.pool() + "/LEAGUE.OUT/kzl-2.5020.200.0-w1-s1.lwk\n");
  EXPECT_NE(access(flow.busy.c_str(), F_OK), 0);
}

TEST_F(League, AnUnconfirmedWeekTheMailerTookIsSentAgainUnderItsSequence) {
  ScoreTestWeek(b1, 1, {{"CAL", "12"}}, "12");
  RunLeagueIn(b1);
  auto first = Carry(b1, hub);
  ASSERT_EQ(first, std::vector<std::string>{"kzl-2.5020.200.0-w1-s1.lwk"});
  // Carry took the file away and the hub has not run, so nothing confirms it. The contents are
  // unchanged, so the file is made under sequence 1 again and has the same name.
  auto r = RunLeagueIn(b1);  // the hub never confirmed it
  EXPECT_THAT(r.out, HasSubstr("made week 1 for the hub (sequence 1"));
  EXPECT_EQ(Carry(b1, hub), first);
  ASSERT_EQ(RunLeagueIn(hub).status, 0);  // takes it in; the copy delivered twice too
  Carry(hub, b1);
  RunLeagueIn(b1);
  // The standings carried back confirm the week, so the board keeps no file for it and makes no
  // other.
  EXPECT_TRUE(FolderNames(b1.pool() + "/LEAGUE.OUT").empty());
  EXPECT_THAT(RunLeagueIn(b1).out, Not(HasSubstr("made week")));
}

TEST(LeagueCommandLine, ABadOneShowsTheUsageAndOpensNothing) {
  TestDir dir;
  for (const std::vector<std::string>& args :
       std::vector<std::vector<std::string>>{{}, {"A.CFG", "B.CFG"}, {"--fast", "A.CFG"}}) {
    std::ostringstream out, err;
    EXPECT_EQ(RunLeague(args, {}, out, err, 0), 2);
    EXPECT_EQ(err.str().rfind("kz-league: ", 0), 0u) << err.str();
    EXPECT_THAT(err.str(), ::testing::EndsWith("\nUsage: kz-league CONFIG-FILE\n"));
    EXPECT_EQ(out.str(), "");
  }
  EXPECT_TRUE(FolderNames(dir.path()).empty());
}

TEST_F(League, NoKeyIsEverWrittenOrShown) {
  PlayTwoWeeks(hub, b1, b2);
  std::string shown;
  for (const TestBoard* b : {&b1, &b2, &hub}) {
    auto r = RunLeagueIn(*b);
    shown += r.out + r.err;
    Carry(*b, hub);
  }
  for (const TestBoard* b : {&hub, &b1, &b2}) {
    Carry(hub, *b);
    auto r = RunLeagueIn(*b);
    shown += r.out + r.err;
    // Searches all folders under the board's root; LEAGUE.CFG is passed over because it is where
    // the keys are kept.
    for (const auto& e : std::filesystem::recursive_directory_iterator(b->root))
      if (e.is_regular_file() && e.path().filename() != "LEAGUE.CFG")
        shown += ReadFile(e.path().string());
  }
  EXPECT_THAT(shown, Not(HasSubstr(kKey1)));
  EXPECT_THAT(shown, Not(HasSubstr(kKey2)));
}

TEST_F(League, ARefusedRunSaysWhyInOneLineAndChangesNothing) {
  ScoreTestWeek(b1, 1, {{"CAL", "12"}}, "12");
  std::map<std::string, std::string> before;
  InDir(b1.pool(), [&] { before = PoolSnapshot(); });
  // `set` breaks one thing before the run and `undo` restores it, so each case starts from a whole
  // board and can fail for one reason only.
  struct Case {
    const char* what;
    std::function<void()> set, undo;
    std::string err;
  } cases[] = {
      {"readable by others", [&] { chmod((b1.pool() + "/LEAGUE.CFG").c_str(), 0644); },
       [&] { chmod((b1.pool() + "/LEAGUE.CFG").c_str(), 0600); },
       "kz-league: LEAGUE.CFG: may be read or changed by others than its owner (chmod 600 "
       "LEAGUE.CFG)\n"},
      {"no inbound", [&] { rename(b1.inbound().c_str(), (b1.root + "/gone").c_str()); },
       [&] { rename((b1.root + "/gone").c_str(), b1.inbound().c_str()); },
       "kz-league: the mailer's inbound " + b1.inbound() + " is not a folder\n"},
      {"no league", [&] { rename((b1.pool() + "/LEAGUE.CFG").c_str(), (b1.root + "/L").c_str()); },
       [&] { rename((b1.root + "/L").c_str(), (b1.pool() + "/LEAGUE.CFG").c_str()); },
       "kz-league: no LEAGUE.CFG beside NODE.CFG: this pool is in no league\n"},
      {"bad value",
       [&] {
         rename((b1.pool() + "/LEAGUE.CFG").c_str(), (b1.root + "/L").c_str());
         WriteFileAtomic(b1.pool() + "/LEAGUE.CFG", "league = A B\n");
         // Owner-only, so that the refusal comes from the value and not from the permissions, as
         // in the first case.
         chmod((b1.pool() + "/LEAGUE.CFG").c_str(), 0600);
       },
       [&] { rename((b1.root + "/L").c_str(), (b1.pool() + "/LEAGUE.CFG").c_str()); },
       "kz-league: LEAGUE.CFG line 1: league: \"A B\" is not 1 to 16 letters, digits, - or _\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.set();
    auto r = RunLeagueIn(b1);
    // Undone before the checks, so that the snapshot is compared with the board whole again, as it
    // was when `before` was taken.
    c.undo();
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, c.err);
    InDir(b1.pool(), [&] { EXPECT_EQ(PoolSnapshot(), before); });
    EXPECT_TRUE(FolderNames(b1.outbound()).empty());
  }
  EXPECT_EQ(RunLeagueIn(b1).status, 0);  // and all is well again
}

}  // namespace
}  // namespace kz
