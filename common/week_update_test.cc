#include "common/week_update.h"

#include <gtest/gtest.h>

#include "common/test_dir.h"
#include "common/test_game_line.h"
#include "common/test_records.h"

namespace kz {
namespace {

EnteredResults Entered(int week, std::string results) {
  EnteredResults r;
  r.week = week;
  r.enteredBy = "JOHN SMITH";
  r.when = {2024, 9, 17, 20, 5, 9};
  r.gameLines = {GameLine("BEARS", "LIONS"), GameLine("JETS", "BILLS")};
  r.results = std::move(results);
  return r;
}

// The whole step: the next week's picks file emptied (a stale one from an
// earlier season too), the week scored, WEEK.NOW on the next week.
TEST(UpdateWeek, ScoresTheWeekAndMovesThePoolOn) {
  TestDir dir;
  dir.Write("WEEK.NOW", " 4 \r\nNEED UPDATE\r\n 9 \r\n");
  dir.Write("WEEK4.DAT", Records({{"ANN", "12"}, {"BOB", "21"}}));
  dir.Write("WEEK5.DAT", Records({{"OLD", "11"}}));
  std::mt19937 random(7);
  WeekUpdated done = UpdateWeek(Entered(4, "12"), random);
  EXPECT_TRUE(done.scored);
  EXPECT_EQ(done.poolWeek, 5);
  EXPECT_EQ(dir.Read("WEEK5.DAT"), "");
  // ANN has both games right, a point each; BOB none.
  EXPECT_EQ(dir.Read("KZ-ZUZU.DAT"), Records({{"ANN", " 2"}, {"BOB", " 0"}}));
  EXPECT_EQ(dir.Read("WEEK.NOW"), " 5 \r\nUSER UPDATED\r\n 1 \r\n");
}

// Another node (or kz-pool) scored the week first and callers have picked
// the next one since: the late entry changes nothing, their picks included,
// and names the week the pool is on.
TEST(UpdateWeek, AWeekScoredElsewhereLeavesThePoolAndTheNextPicksAlone) {
  TestDir dir;
  dir.Write("WEEK.NOW", " 5 \r\nUSER UPDATED\r\n 2 \r\n");
  dir.Write("WEEK4.BAK", Records({{"ANN", "12"}}));
  dir.Write("WEEK5.DAT", Records({{"ANN", "22"}}));
  dir.Write("KZ-ZUZU.DAT", Records({{"ANN", " 4"}}));
  const auto before = PoolFilesNow();
  std::mt19937 random(7);
  WeekUpdated done = UpdateWeek(Entered(4, "21"), random);
  EXPECT_FALSE(done.scored);
  EXPECT_EQ(done.poolWeek, 5);
  EXPECT_EQ(PoolFilesNow(), before);
}

}  // namespace
}  // namespace kz
