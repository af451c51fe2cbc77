#include "common/season_replay.h"

#include <gtest/gtest.h>

#include "common/errors.h"
#include "common/log_block.h"
#include "common/test_dir.h"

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
  EXPECT_EQ(weeks[1].totals, (std::vector<Pair>{{"ANN", " 3"}, {"BOB", " 3"}, {"CY", " 3"}}));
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

}  // namespace
}  // namespace kz
