#include "common/score_week.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <random>
#include <set>

#include "common/errors.h"
#include "common/records.h"
#include "common/test_dir.h"
#include "common/test_game_line.h"
#include "common/test_no_threads.h"
#include "common/test_records.h"

namespace kz {
namespace {

// Four games, so the results given to LogBlock must hold at least four characters: it reads one
// for each game.
const std::vector<std::string> kGames{GameLine("BEARS", "LIONS"), GameLine("JETS", "BILLS"),
                                      GameLine("RAMS", "SEAHAWKS"), GameLine("CHIEFS", "RAIDERS")};

// Spells the log layout out by hand instead of calling the code under test, so that a change in
// the blank line, the two blanks before a result or the end mark is noticed.
std::string LogBlock(const std::string& header, const std::string& results) {
  std::string s = header + "\r\n\r\n";
  for (size_t i = 0; i < kGames.size(); ++i) s += kGames[i] + "  " + results[i] + "\r\n";
  return s + "*END*\r\n";
}

// The names are compared as a whole set, so a file left behind fails a test just as a missing one
// does.
std::set<std::string> FilesIn(const TestDir& dir) {
  std::set<std::string> names;
  // The pool's lock file is no pool file.
  for (const auto& e : std::filesystem::directory_iterator(dir.path()))
    if (e.path().filename() != "KZ-ZUZU.LCK") names.insert(e.path().filename().string());
  return names;
}

UpdateRequest Request(int week, std::string results, std::string computer, bool plays) {
  UpdateRequest r;
  r.week = week;
  r.callerName = "JOHN SMITH";
  // The day is 10 plus the week, which gives each week's log header its own date: week 1 is logged
  // on 09-11-2024.
  r.now = {2024, 9, 10 + week, 20, 5, 9};
  r.gameLines = kGames;
  r.results = std::move(results);
  r.computerPicks = std::move(computer);
  r.computerPlays = plays;
  return r;
}

// A failed ASSERT_TRUE leaves only this function, so the calling test still goes on to its own
// checks. WEEK.NOW need not exist: ScoreWeek compares the week only when the file is there.
void Score(const UpdateRequest& r) { ASSERT_TRUE(ScoreWeek(r)); }

// Four weeks of a small pool, every file checked after each update. The
// expectations are worked out by hand from the scoring rules.
TEST(ScoreWeek, FourWeeksOfASeason) {
  TestDir dir;
  const std::string comp = "SYSOP's Computer!";
  std::string log;

  // Week 1, the pool's first update. Results 1 2 1 0. BOB's tie pick
  // scores the tied game. Standings start as empty positions.
  dir.Write("WEEK1.DAT", Records({{"ANN", "1210"}, {"BOB", "1200"}, {"CAL", "2211"}}));
  dir.Write("WEEK2.DAT", "");  // made by the results-entry offer
  Score(Request(1, "1210", "1212", true));
  log += LogBlock("JOHN SMITH Updating Zuzu on 09-11-2024 20:05:09  *WEEK*= 1", "1210");
  EXPECT_EQ(dir.Read("KZ-ZUZU.LOG"), log);
  EXPECT_EQ(dir.Read("WEEK1.BAK"),
            Records({{"ANN", "1210"}, {"BOB", "1200"}, {"CAL", "2211"}, {comp, "1212"}}));
  // 4, 3, 2, 3: the computer's 3 is exchanged ahead of CAL's 2 only.
  EXPECT_EQ(dir.Read("KZ-ZUZU.DAT"),
            Records({{"ANN", " 4"}, {"BOB", " 3"}, {comp, " 3"}, {"CAL", " 2"}}));
  // In a pool's first week the season totals are the week's scores, so both lists hold the same
  // bytes.
  EXPECT_EQ(dir.Read("WEEKLY.DAT"), dir.Read("KZ-ZUZU.DAT"));
  // A first win is written as "1" without a blank, while a count that has been added to gets one,
  // as ANN's " 2" in week 3.
  EXPECT_EQ(dir.Read("WEEKLY.WIN"), Records({{"ANN", "1"}}));
  EXPECT_EQ(dir.Read("WEEK.NOW"), " 2 \r\nUSER UPDATED\r\n 1 \r\n");
  // There is no POOL1.BAK and no WEEKLY.WWW, because both keep an earlier list and this pool had
  // none. WEEK2.DAT stays: the finish deletes only the picks of the week just scored.
  EXPECT_EQ(FilesIn(dir),
            (std::set<std::string>{"KZ-ZUZU.LOG", "WEEK1.BAK", "KZ-ZUZU.DAT", "WEEKLY.DAT",
                                   "WEEKLY.WIN", "WEEK.NOW", "WEEK2.DAT"}));

  // Week 2. Results 2 2 2 1. CAL skips the week, DEE is new.
  dir.Write("WEEK2.DAT", Records({{"BOB", "2221"}, {"DEE", "2220"}, {"ANN", "1221"}}));
  dir.Write("WEEK3.DAT", "");
  Score(Request(2, "2221", "2121", true));
  log += LogBlock("JOHN SMITH Updating Zuzu on 09-12-2024 20:05:09  *WEEK*= 2", "2221");
  EXPECT_EQ(dir.Read("KZ-ZUZU.LOG"), log);
  EXPECT_EQ(dir.Read("POOL2.BAK"),
            Records({{"ANN", " 4"}, {"BOB", " 3"}, {comp, " 3"}, {"CAL", " 2"}}));
  EXPECT_EQ(dir.Read("WEEK2.BAK"),
            Records({{"BOB", "2221"}, {"DEE", "2220"}, {"ANN", "1221"}, {comp, "2121"}}));
  // Unsorted: ANN 7, BOB 7, computer 6, CAL 2, DEE 3 (appended).
  EXPECT_EQ(dir.Read("KZ-ZUZU.DAT"),
            Records({{"ANN", " 7"}, {"BOB", " 7"}, {comp, " 6"}, {"DEE", " 3"}, {"CAL", " 2"}}));
  EXPECT_EQ(dir.Read("WEEKLY.DAT"),
            Records({{"BOB", " 4"}, {"DEE", " 3"}, {"ANN", " 3"}, {comp, " 3"}}));
  EXPECT_EQ(dir.Read("WEEKLY.WIN"), Records({{"ANN", "1"}, {"BOB", "1"}}));
  // WEEKLY.WWW keeps the win list as it stood before this update, so BOB's new win is not in it
  // yet.
  EXPECT_EQ(dir.Read("WEEKLY.WWW"), Records({{"ANN", "1"}}));
  EXPECT_EQ(dir.Read("WEEK.NOW"), " 3 \r\nUSER UPDATED\r\n 1 \r\n");
  EXPECT_EQ(FilesIn(dir), (std::set<std::string>{
                              "KZ-ZUZU.LOG", "WEEK1.BAK", "WEEK2.BAK", "POOL2.BAK", "KZ-ZUZU.DAT",
                              "WEEKLY.DAT", "WEEKLY.WIN", "WEEKLY.WWW", "WEEK.NOW", "WEEK3.DAT"}));

  // Week 3. Results 1 1 1 1. CAL and ANN tie at the top: both win.
  dir.Write("WEEK3.DAT",
            Records({{"CAL", "1111"}, {"BOB", "1122"}, {"ANN", "1111"}, {"DEE", "2111"}}));
  dir.Write("WEEK4.DAT", "");
  Score(Request(3, "1111", "2222", true));
  EXPECT_EQ(dir.Read("KZ-ZUZU.DAT"),
            Records({{"ANN", " 11"}, {"BOB", " 9"}, {comp, " 6"}, {"DEE", " 6"}, {"CAL", " 6"}}));
  // 4, 2, 4, 3, 0 in file order.
  EXPECT_EQ(dir.Read("WEEKLY.DAT"),
            Records({{"CAL", " 4"}, {"ANN", " 4"}, {"DEE", " 3"}, {"BOB", " 2"}, {comp, " 0"}}));
  EXPECT_EQ(dir.Read("WEEKLY.WIN"), Records({{"ANN", " 2"}, {"BOB", "1"}, {"CAL", "1"}}));
  EXPECT_EQ(dir.Read("WEEKLY.WWW"), Records({{"ANN", "1"}, {"BOB", "1"}}));
  EXPECT_EQ(dir.Read("POOL3.BAK"),
            Records({{"ANN", " 7"}, {"BOB", " 7"}, {comp, " 6"}, {"DEE", " 3"}, {"CAL", " 2"}}));

  // Week 4. Results 2 1 1 2; the computer sits out (its picks are still
  // drawn), DEE skips, BOB's short record scores the two games it covers.
  dir.Write("WEEK4.DAT", Records({{"CAL", "2112"}, {"ANN", "2111"}, {"BOB", "21"}}));
  dir.Write("WEEK5.DAT", "");
  Score(Request(4, "2112", "1112", false));
  EXPECT_EQ(dir.Read("WEEK4.BAK"), Records({{"CAL", "2112"}, {"ANN", "2111"}, {"BOB", "21"}}));
  // The sort does not keep ties in their old order. Before it the list reads ANN 14, BOB 11,
  // computer 6, DEE 6, CAL 10; CAL changes places with the computer, which so lands behind DEE.
  // The computer keeps its 6 although it did not play.
  EXPECT_EQ(dir.Read("KZ-ZUZU.DAT"),
            Records({{"ANN", " 14"}, {"BOB", " 11"}, {"CAL", " 10"}, {"DEE", " 6"}, {comp, " 6"}}));
  EXPECT_EQ(dir.Read("WEEKLY.DAT"), Records({{"CAL", " 4"}, {"ANN", " 3"}, {"BOB", " 2"}}));
  // CAL's second win: " 2", sorted ahead of BOB's one.
  EXPECT_EQ(dir.Read("WEEKLY.WIN"), Records({{"ANN", " 2"}, {"CAL", " 2"}, {"BOB", "1"}}));
  EXPECT_EQ(dir.Read("WEEKLY.WWW"), Records({{"ANN", " 2"}, {"BOB", "1"}, {"CAL", "1"}}));
  EXPECT_EQ(dir.Read("WEEK.NOW"), " 5 \r\nUSER UPDATED\r\n 1 \r\n");
  EXPECT_EQ(FilesIn(dir), (std::set<std::string>{
                              "KZ-ZUZU.LOG", "WEEK1.BAK", "WEEK2.BAK", "WEEK3.BAK", "WEEK4.BAK",
                              "POOL2.BAK", "POOL3.BAK", "POOL4.BAK", "KZ-ZUZU.DAT", "WEEKLY.DAT",
                              "WEEKLY.WIN", "WEEKLY.WWW", "WEEK.NOW", "WEEK5.DAT"}));
  EXPECT_EQ(dir.Read("WEEK4.DAT"), "<missing>");
  EXPECT_EQ(dir.Read("WORK.DAT"), "<missing>");
  EXPECT_EQ(dir.Read("WEEK.DAT"), "<missing>");
}

TEST(ScoreWeek, WorkFilesHoldTheUnsortedLists) {
  TestDir dir;
  dir.Write("KZ-ZUZU.DAT", Records({{"A", " 5"}, {"B", " 2"}}));
  dir.Write("WEEK7.DAT", Records({{"NEW", "1111"}, {"B", "1111"}}));
  // RunUpdate leaves out the finish, so the work files are still there to read. ScoreWeek would
  // neither write them nor leave any behind.
  RunUpdate(Request(7, "1111", "2222", false));
  // B's 2 grows by 4 in its old position, and NEW is appended with 4. Only KZ-ZUZU.DAT below shows
  // B moved ahead of A.
  EXPECT_EQ(dir.Read("WORK.DAT"), Records({{"A", " 5"}, {"B", " 6"}, {"NEW", " 4"}}));
  EXPECT_EQ(dir.Read("WEEK.DAT"), Records({{"NEW", " 4"}, {"B", " 4"}}));
  EXPECT_EQ(dir.Read("KZ-ZUZU.DAT"), Records({{"B", " 6"}, {"A", " 5"}, {"NEW", " 4"}}));
}

TEST(ScoreWeek, ComputerPicksAreOnlyOnesAndTwos) {
  // The fixed seed makes the draw repeatable, so the checks that both digits occur cannot fail by
  // chance from one run to the next.
  std::mt19937 random(12345);
  std::string picks = DrawComputerPicks(random, 1000);
  ASSERT_EQ(picks.size(), 1000u);
  EXPECT_EQ(picks.find_first_not_of("12"), std::string::npos);
  EXPECT_NE(picks.find('1'), std::string::npos);
  EXPECT_NE(picks.find('2'), std::string::npos);
  EXPECT_EQ(DrawComputerPicks(random, 0), "");
}

TEST(ScoreWeek, AWeekNobodyPlayedScoresNobodyAndMovesOn) {
  TestDir dir;
  std::string standings = Records({{"A", " 5"}, {"B", " 2"}});
  std::string wins = Records({{"A", "1"}});
  dir.Write("KZ-ZUZU.DAT", standings);
  dir.Write("WEEKLY.DAT", Records({{"A", " 3"}}));
  dir.Write("WEEKLY.WIN", wins);
  dir.Write("WEEK6.DAT", "");
  Score(Request(6, "1212", "1111", false));
  EXPECT_EQ(dir.Read("KZ-ZUZU.DAT"), standings);
  EXPECT_EQ(dir.Read("POOL6.BAK"), standings);
  EXPECT_EQ(dir.Read("WEEK6.BAK"), "");
  // The list of the week is replaced even when it is empty; last week's scores must not stand as
  // this week's. With no winner to add, the win list stays and no copy of it is made.
  EXPECT_EQ(dir.Read("WEEKLY.DAT"), "");
  EXPECT_EQ(dir.Read("WEEKLY.WIN"), wins);
  EXPECT_EQ(dir.Read("WEEKLY.WWW"), "<missing>");
  EXPECT_EQ(dir.Read("WEEK.NOW"), " 7 \r\nUSER UPDATED\r\n 1 \r\n");

  // A picks file that went missing counts as a week nobody played.
  Score(Request(7, "1212", "1111", false));
  EXPECT_EQ(dir.Read("KZ-ZUZU.DAT"), standings);
  // WEEK7.DAT was never made, so this also shows that the finish can delete a file that is not
  // there.
  EXPECT_EQ(dir.Read("WEEK.NOW"), " 8 \r\nUSER UPDATED\r\n 1 \r\n");
}

TEST(ScoreWeek, EveryPlayerIsKeptPastTwoHundred) {
  TestDir dir;
  std::vector<Pair> players;
  for (int i = 1; i <= 250; ++i)
    players.push_back({"P" + std::to_string(i), i == 250 ? "11" : "22"});
  // The one player who scores comes last in the file: "11" matches the first two results, "22"
  // none of them. P250 can lead the standings only if the entries past 200 are both scored and
  // sorted.
  dir.Write("WEEK1.DAT", Records(players));
  Score(Request(1, "1122", "", false));
  auto standings = ReadPairs("KZ-ZUZU.DAT");
  ASSERT_EQ(standings.size(), 250u);
  EXPECT_EQ(standings[0], (Pair{"P250", " 2"}));
  // A player without a correct pick has the score " 0", which tells the entry from an empty
  // position, whose text is empty.
  EXPECT_EQ(standings[249].text, " 0");
  EXPECT_EQ(ReadPairs("WEEKLY.DAT").size(), 250u);
  EXPECT_EQ(dir.Read("WEEKLY.WIN"), Records({{"P250", "1"}}));
}

// A name that appears twice in a new pool's first week adds up in the
// first position and leaves the last one empty; the next new player takes
// that empty position.
TEST(ScoreWeek, EmptyPositionsAreFilledByNewPlayers) {
  TestDir dir;
  dir.Write("WEEK1.DAT", Records({{"A", "1111"}, {"B", "1100"}, {"A", "1000"}}));
  RunUpdate(Request(1, "1111", "", false));
  // Three records give three empty positions. A takes the first with 4, B the second with 2, and
  // the second A adds 1 to the first, so the third is never filled. It is written out as a record
  // of its own and read back the next week.
  EXPECT_EQ(dir.Read("WORK.DAT"), Records({{"A", " 5"}, {"B", " 2"}, {"", ""}}));
  EXPECT_EQ(dir.Read("KZ-ZUZU.DAT"), Records({{"A", " 5"}, {"B", " 2"}, {"", ""}}));
  dir.Write("WEEK2.DAT", Records({{"C", "1111"}, {"A", "0000"}}));
  RunUpdate(Request(2, "1111", "", false));
  EXPECT_EQ(dir.Read("WORK.DAT"), Records({{"A", " 5"}, {"B", " 2"}, {"C", " 4"}}));
}

TEST(ScoreWeek, UnreadableStandingsStopTheUpdateBeforeAnyWrite) {
  TestDir dir;
  dir.Write("KZ-ZUZU.DAT", "\"A\",\" 5\"\r\n\"HALF A RECORD\"\r\n");
  dir.Write("WEEK3.DAT", Records({{"A", "1111"}}));
  // ComputeUpdate parses the standings and throws before ApplyPoolWrites is called, so even the
  // log block, the first change on its list, is never written.
  EXPECT_THROW(RunUpdate(Request(3, "1111", "", false)), RunTimeError);
  EXPECT_EQ(dir.Read("KZ-ZUZU.LOG"), "<missing>");
  EXPECT_EQ(dir.Read("WEEK3.BAK"), "<missing>");
}

// Whatever the size of the week (a large one's files are read at once),
// the error is the first unreadable file's, in the order the update reads
// them, and nothing is written.
TEST(ScoreWeek, TheFirstUnreadableFileStopsTheUpdate) {
  for (int players : {3, 50000}) {
    TestDir dir;
    std::vector<Pair> picks;
    for (int i = 0; i < players; ++i) picks.push_back({"PLAYER " + std::to_string(i), "1111"});
    dir.Write("WEEK3.DAT", Records(picks));
    std::filesystem::create_directory(dir.path() + "/KZ-ZUZU.DAT");
    std::filesystem::create_directory(dir.path() + "/WEEKLY.WIN");
    try {
      RunUpdate(Request(3, "1111", "", false));
      ADD_FAILURE() << players << ": no error";
    } catch (const RunTimeError& e) {
      EXPECT_NE(std::string(e.what()).find("KZ-ZUZU.DAT"), std::string::npos)
          << players << ": " << e.what();
    }
    EXPECT_EQ(dir.Read("KZ-ZUZU.LOG"), "<missing>") << players;
    EXPECT_EQ(dir.Read("WEEK3.BAK"), "<missing>") << players;
  }
}

// Where no thread can be started (a limit on processes, a sandbox), a
// week large enough for threads is scored on the caller's thread alone,
// into the same files.
TEST(ScoreWeek, NoThreadToStartScoresALargeWeekTheSame) {
  TestDir dir;
  std::mt19937 random(11);
  std::uniform_int_distribution<int> pick(0, 2), total(0, 60);
  std::vector<Pair> standings, picks;
  // Over a megabyte of picks: every step that a large week takes on
  // threads takes them.
  for (int i = 0; i < 60000; ++i) {
    std::string name = "PLAYER " + std::to_string(i);
    if (i % 10 != 0) standings.push_back({name, " " + std::to_string(total(random))});
    std::string p;
    for (int g = 0; g < 4; ++g) p += static_cast<char>('0' + pick(random));
    if (i % 7 != 0) picks.push_back({name, p});
  }
  const std::map<std::string, std::string> before = {{"KZ-ZUZU.DAT", Records(standings)},
                                                     {"WEEK3.DAT", Records(picks)},
                                                     {"WEEK.NOW", " 3 \r\nCOMMENT\r\n 7 \r\n"}};
  auto score = [&] {
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
      std::filesystem::remove_all(e.path());
    for (const auto& [name, bytes] : before) dir.Write(name, bytes);
    ASSERT_TRUE(ScoreWeek(Request(3, "1210", "2211", true)));
  };
  score();
  const std::map<std::string, std::string> expected = PoolFilesNow();
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (!RefuseThreads()) _exit(2);
    try {
      score();
      _exit(PoolFilesNow() == expected ? 0 : 1);
    } catch (...) {
      _exit(3);
    }
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

// Two nodes took the same results: the second finds WEEK.NOW on the next
// week and must not score the week again.
TEST(ScoreWeek, AWeekScoredByAnotherNodeIsLeftAlone) {
  TestDir dir;
  dir.Write("WEEK2.DAT", Records({{"A", "1111"}}));
  // The status and the day play no part in ScoreWeek's check; only the week number is compared
  // with the request.
  dir.Write("WEEK.NOW", " 2 \r\nCOMMENT\r\n 7 \r\n");
  ASSERT_TRUE(ScoreWeek(Request(2, "1111", "", false)));
  std::string standings = dir.Read("KZ-ZUZU.DAT"), log = dir.Read("KZ-ZUZU.LOG");
  EXPECT_EQ(standings, Records({{"A", " 4"}}));
  // WEEK.NOW now says 3. Without that check the second run would find no picks, add another log
  // block and replace WEEKLY.DAT with an empty list.
  EXPECT_FALSE(ScoreWeek(Request(2, "1111", "", false)));
  EXPECT_EQ(dir.Read("KZ-ZUZU.DAT"), standings);
  EXPECT_EQ(dir.Read("KZ-ZUZU.LOG"), log);
  EXPECT_EQ(dir.Read("WEEK.NOW"), " 3 \r\nUSER UPDATED\r\n 1 \r\n");
}

// A write that fails half way leaves the pool as it was, so the week is
// asked for again and never counted twice.
TEST(ScoreWeek, AFailedWriteChangesNothing) {
  TestDir dir;
  std::string standings = Records({{"A", " 5"}});
  dir.Write("KZ-ZUZU.DAT", standings);
  dir.Write("WEEK3.DAT", Records({{"A", "1111"}}));
  dir.Write("WEEK.NOW", " 3 \r\nNEED UPDATE\r\n 9 \r\n");
  std::filesystem::create_directory(dir.path() + "/WEEKLY.DAT");  // cannot be replaced
  std::filesystem::create_directory(dir.path() + "/WEEKLY.DAT/X");
  // The log, the backup and the standings come before WEEKLY.DAT in the list of writes, and
  // WEEK.NOW after it. The checks below therefore cover changes on both sides of the one that
  // fails.
  EXPECT_THROW(ScoreWeek(Request(3, "1111", "", false)), RunTimeError);
  EXPECT_EQ(dir.Read("KZ-ZUZU.DAT"), standings);
  EXPECT_EQ(dir.Read("KZ-ZUZU.LOG"), "<missing>");
  EXPECT_EQ(dir.Read("WEEK3.DAT"), Records({{"A", "1111"}}));
  EXPECT_EQ(dir.Read("WEEK3.BAK"), "<missing>");
  EXPECT_EQ(dir.Read("WEEK.NOW"), " 3 \r\nNEED UPDATE\r\n 9 \r\n");
}

TEST(ScoreWeek, ChangesComeInTheirOrder) {
  UpdateRequest r = Request(2, "1111", "2222", true);
  // The members are filled in their declared order: standings, picks, win list. All three are
  // present, so both backups of earlier lists appear among the changes.
  PoolFiles files{Records({{"A", " 1"}}), Records({{"A", "1111"}}), Records({{"A", "1"}})};
  std::vector<std::string> order;
  for (const auto& w : ComputeUpdate(r, files))
    order.push_back((w.kind == PoolWrite::kAppend ? "+" : "=") + w.name);
  // The backups stand ahead of the lists they preserve, POOL2.BAK before KZ-ZUZU.DAT and
  // WEEKLY.WWW before WEEKLY.WIN. The deletions and WEEK.NOW are absent because FinishWrites
  // supplies them.
  EXPECT_EQ(order, (std::vector<std::string>{"+KZ-ZUZU.LOG", "+WEEK2.DAT", "=WORK.DAT", "=WEEK.DAT",
                                             "=POOL2.BAK", "=WEEK2.BAK", "=KZ-ZUZU.DAT",
                                             "=WEEKLY.DAT", "=WEEKLY.WWW", "=WEEKLY.WIN"}));
}

// The backups hold the records written again; a file that already reads as
// exactly that is given a second name instead.
TEST(ScoreWeek, BackupsAreTheRecordsWrittenAgain) {
  struct Case {
    std::string file, records;
    bool same;
  };
  const std::string kQuoted = "\"A\",\" 1\"\r\n\"B\",\" 2\"\r\n";
  const Case cases[] = {
      {kQuoted, kQuoted, true},
      {"\"A\",\" 1\"\n\"B\",\" 2\"\n", kQuoted, false},
      {"A, 1\r\n\"B\",\" 2\"\r\n", "\"A\",\"1\"\r\n\"B\",\" 2\"\r\n", false},
      {kQuoted + "\r\n", kQuoted, false},
      {"\"A\",\" 1\"\r\n\"B\",\" 2\"", kQuoted, false},
  };
  for (const Case& c : cases) {
    UpdateRequest r = Request(2, "1111", "2222", true);
    PoolFiles files{c.file, c.file, std::nullopt};
    std::map<std::string, PoolWrite> by;
    for (auto& w : ComputeUpdate(r, files)) by.emplace(w.name, w);
    EXPECT_EQ(by.at("POOL2.BAK").bytes, c.records) << c.file;
    EXPECT_EQ(by.at("POOL2.BAK").sameAs, c.same ? "KZ-ZUZU.DAT" : "") << c.file;
    EXPECT_EQ(by.at("WEEK2.BAK").bytes, c.records + "\"SYSOP's Computer!\",\"2222\"\r\n") << c.file;
  }
}

}  // namespace
}  // namespace kz
