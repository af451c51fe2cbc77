#include "common/season_replay.h"

#include <gtest/gtest.h>

#include "common/errors.h"
#include "common/log_block.h"
#include "common/period_winners.h"
#include "common/test_allocations.h"
#include "common/test_dir.h"
#include "common/test_season.h"

namespace kz {
namespace {

std::string Block(int week, const std::string& results) {
  std::vector<std::string> lines;
  for (char r : results) lines.push_back("               Miami at Buffalo  " + std::string(1, r));
  return LogBlockText("JANE DOE Updating Zuzu on 09-12-1994 23:10:05  *WEEK*=" +
                          std::string(week < 10 ? " " : "") + std::to_string(week),
                      lines);
}

// Week 1 results 11, week 2 results 21 (no picks backup: never scored),
// week 3 results 212, then a second block for week 1 that readers ignore.
struct Season {
  TestDir dir;
  Season() {
    dir.Write("kz-zuzu.log", Block(1, "11") + Block(2, "21") + Block(3, "212") + Block(1, "22"));
    dir.Write("WEEK1.BAK", "\"ANN\",\"12\"\r\n\"BOB\",\"11\"\r\n");
    dir.Write("WEEK3.BAK", "\"ANN\",\"21\"\r\n\"BOB\",\"122\"\r\n\"CY\",\"212\"\r\n");
  }
};

TEST(ReplaySeason, ScoresEachScoredWeekAndRunsTheTotalsOn) {
  Season s;
  std::vector<ReplayWeek> weeks = ReplaySeason(s.dir.path(), 1, 4);
  ASSERT_EQ(weeks.size(), 2u);
  EXPECT_EQ(weeks[0].week, 1);
  EXPECT_EQ(weeks[0].scores, (std::vector<Pair>{{"BOB", " 2"}, {"ANN", " 1"}}));
  EXPECT_EQ(weeks[0].winners, 1u);
  EXPECT_EQ(weeks[0].totals, (std::vector<Pair>{{"ANN", " 1"}, {"BOB", " 2"}}));
  // ANN 2 of 3 (her picks stop short), BOB 1, CY 3.
  EXPECT_EQ(weeks[1].week, 3);
  EXPECT_EQ(weeks[1].scores, (std::vector<Pair>{{"CY", " 3"}, {"ANN", " 2"}, {"BOB", " 1"}}));
  EXPECT_EQ(weeks[1].winners, 1u);
  // The week starts from the standings as the week before left them sorted
  // (BOB 2, ANN 1), as the update starts from KZ-ZUZU.DAT.
  EXPECT_EQ(weeks[1].totals, (std::vector<Pair>{{"BOB", " 3"}, {"ANN", " 3"}, {"CY", " 3"}}));
}

TEST(ReplaySeason, TiedWinnersAStartingStandingsAndAnEmptyPool) {
  Season s;
  s.dir.Write("WEEK3.BAK", "\"ANN\",\"21\"\r\n\"BOB\",\"22\"\r\n\"CY\",\"21\"\r\n");
  s.dir.Write("POOL3.BAK", "\"DEE\",\" 7\"\r\n\"BOB\",\" 4\"\r\n");
  std::vector<ReplayWeek> weeks = ReplaySeason(s.dir.path(), 3, 3);
  ASSERT_EQ(weeks.size(), 1u);
  // Equal scores stay in the exchange sort's order: ANN before CY.
  EXPECT_EQ(weeks[0].scores, (std::vector<Pair>{{"ANN", " 2"}, {"CY", " 2"}, {"BOB", " 1"}}));
  EXPECT_EQ(weeks[0].winners, 2u);
  EXPECT_EQ(weeks[0].totals,
            (std::vector<Pair>{{"DEE", " 7"}, {"BOB", " 5"}, {"ANN", " 2"}, {"CY", " 2"}}));

  TestDir empty;
  EXPECT_TRUE(ReplaySeason(empty.path(), 1, 17).empty());
  s.dir.Write("WEEK1.BAK", "\"ANN\"\r\n");  // ends inside a record
  EXPECT_THROW(ReplaySeason(s.dir.path(), 1, 1), RunTimeError);
}

// The files on disk that the replay's last week and every week's backups
// stand for.
void ExpectReplayMatchesDisk(const TestDir& dir, const std::vector<ReplayWeek>& replay,
                             const std::string& what) {
  ASSERT_FALSE(replay.empty());
  const ReplayWeek& last = replay.back();
  EXPECT_EQ(dir.Read(kStandingsFile), last.standings) << what;
  EXPECT_EQ(dir.Read(kWeeklyFile), last.weekly) << what;
  EXPECT_EQ(dir.Read(kPeriodWinsFile), last.wins.value_or("<missing>")) << what;
  EXPECT_EQ(dir.Read(kPeriodCopyFile), last.winsCopy.value_or("<missing>")) << what;
  for (const ReplayWeek& w : replay) {
    EXPECT_EQ(dir.Read(PicksBackupName(w.week)), w.picksBackup) << what << " week " << w.week;
    EXPECT_EQ(dir.Read(PoolBackupName(w.week)), w.poolBackup.value_or("<missing>"))
        << what << " week " << w.week;
  }
}

// Random seasons scored through the weekly update are scored again to the
// same bytes: ties, empty weeks, the computer, equal totals, names that
// differ only in case, short records.
TEST(ReplaySeason, ReproducesEveryFileOfRandomSeasons) {
  for (unsigned seed = 1; seed <= 24; ++seed) {
    TestDir dir;
    int weeks = 1 + static_cast<int>(seed % 6);
    PlannedSeason s = RandomSeason(seed, weeks, 1 + static_cast<int>(seed % 3));
    PlaySeason(s);
    SeasonRecord record = ReadSeason(".", s.first, s.first + weeks - 1);
    EXPECT_TRUE(record.faults.empty());
    ASSERT_EQ(record.weeks.size(), static_cast<size_t>(weeks));
    for (int i = 0; i < weeks; ++i) EXPECT_EQ(record.weeks[i].results, s.weeks[i].results);
    ExpectReplayMatchesDisk(dir, ReplaySeason(record), "seed " + std::to_string(seed));
  }
}

// The standings before the first week count when the pool had some (the
// first week then has a POOLk.BAK), and the first of two blocks of a week
// gives its results, as the review shows them.
TEST(ReplaySeason, StartsFromEarlierStandingsAndTakesTheFirstBlock) {
  TestDir dir;
  PlannedSeason s = RandomSeason(7, 3);
  dir.Write(kStandingsFile, QuotedRecord("OLD TIMER", " 30") + QuotedRecord("ANN", " 2"));
  PlaySeason(s);
  AppendFile(kLogFile, LogBlockText("X Updating Zuzu on 09-30-2024 20:00:00  *WEEK*= 2",
                                    {s.weeks[1].gameLines[0] + "  0"}));
  ExpectReplayMatchesDisk(dir, ReplaySeason(".", 1, 3), "earlier standings");
}

TEST(ReplaySeason, NamesEveryWeekItCannotReadBack) {
  struct Case {
    const char* what;
    void (*damage)();
    const char* fault;
  } cases[] = {
      {"no backup", [] { DeleteFile("WEEK2.BAK"); }, "week 2 has no WEEK2.BAK"},
      {"no log", [] { DeleteFile(kLogFile); }, "week 1 has no results in KZ-ZUZU.LOG"},
      {"a block without its end",
       [] {
         std::string log = ReadFile(kLogFile);
         WriteFileAtomic(kLogFile, log.substr(0, log.rfind("*END*")));
       },
       "week 3's block in KZ-ZUZU.LOG has no *END*"},
      {"a game without a result",
       [] {
         std::string log = ReadFile(kLogFile);
         size_t at = log.find("\r\n*END*");
         log[at - 1] = 'x';
         WriteFileAtomic(kLogFile, log);
       },
       "week 1's block in KZ-ZUZU.LOG: game"},
  };
  for (const Case& c : cases) {
    TestDir dir;
    PlaySeason(RandomSeason(3, 3));
    c.damage();
    SeasonRecord record = ReadSeason(".", 1, 3);
    ASSERT_FALSE(record.faults.empty()) << c.what;
    EXPECT_EQ(record.faults[0].find(c.fault), 0u) << c.what << ": " << record.faults[0];
  }
}

// The walk holds one week at a time: a long season needs no more memory
// than a short one of the same pool.
TEST(WalkSeason, TwentyWeeksNeedNoMoreMemoryThanTwo) {
  TestDir dir;
  PlannedSeason s;
  for (int w = 0; w < 20; ++w) {
    PlannedWeek week;
    for (int g = 0; g < 4; ++g) week.gameLines.push_back(TestGameLine("V", "H"));
    week.results = "1201";
    for (int i = 0; i < 2000; ++i)
      week.picks.push_back({"PLAYER " + std::to_string(i), std::to_string(1000 + i * (w + 7))});
    s.weeks.push_back(std::move(week));
  }
  PlaySeason(s);
  auto peakOf = [](int weeks) {
    SeasonRecord record = ReadSeason(".", 1, weeks, SeasonPicks::kLater);
    long held = MarkPeak();
    int walked = 0;
    WalkSeason(record, [&](ReplayWeek&) { ++walked; });
    EXPECT_EQ(walked, weeks);
    return heapPeak.load() - held;
  };
  long two = peakOf(2), twenty = peakOf(20);
  EXPECT_GT(two, 0);
  EXPECT_LE(twenty, two + two / 10) << "2 weeks " << two << " bytes, 20 weeks " << twenty;
}

}  // namespace
}  // namespace kz
