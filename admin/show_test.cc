// kz-pool show: the columns of a week with long team names and long names.
#include <gtest/gtest.h>

#include "admin/test_admin.h"
#include "common/test_season.h"
#include "common/week_games.h"

namespace kz {
namespace {

// The longest team of the schedule (21 characters) and a name of 30 keep
// the columns in line: each column as wide as its longest entry.
TEST(Show, ColumnsKeepInLineForTheLongestTeamAndName) {
  TestDir dir;
  WritePoolConfig(dir, false);
  PlannedSeason s;
  s.weeks.push_back({{GameLine("Washington Commanders at Dallas"), GameLine("Miami at Buffalo")},
                     {{"ANN", "22"}, {"THE LONGEST NAME A CALLER HAS!", "12"}},
                     "12",
                     "11"});
  PlaySeason(s);
  PoolRun run = KzPool({"POOL.CFG", "show", "1"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out,
            "Week 1: results 12\n"
            "  1  Washington Commanders at Dallas                1 Washington Commanders\n"
            "  2  Miami                 at Buffalo               2 Buffalo\n"
            "Players (2), picks and correct:\n"
            "  ANN                            22   1\n"
            "  THE LONGEST NAME A CALLER HAS! 12   2\n"
            "Winners: THE LONGEST NAME A CALLER HAS! with 2 correct\n");
}

}  // namespace
}  // namespace kz
