/*
 * Checks the crediting of weekly winners in two ways: a table of cases runs the computation on
 * values in memory, and a second test runs the whole update on files in a test directory. A last
 * test covers a table that cannot be read. Expected texts are compared byte for byte, so the blank
 * before a raised count and the order of the rows both matter.
 */
#include "common/period_winners.h"

#include <gtest/gtest.h>

#include "common/errors.h"
#include "common/test_dir.h"
#include "common/test_records.h"

namespace kz {
namespace {

// Rows with equal counts need not keep their old order: crediting C in a table of A, B, C with "1"
// each gives C, B, A. A first table stays in week order.
TEST(PeriodWinners, CreditsEveryPlayerOnTheBestScore) {
  struct Case {
    const char* what;
    std::vector<Pair> week;
    // nullopt stands for a table that does not exist yet, which takes the path without a copy.
    std::optional<std::string> oldWins;
    // nullopt here means that the file is to be left alone, which is not the same as being given
    // empty text.
    std::optional<std::string> wins, copy;
  } cases[] = {
      {"first update: winners in week order, no copy",
       {{"A", " 9"}, {"B", " 9"}, {"C", " 7"}},
       std::nullopt,
       Records({{"A", "1"}, {"B", "1"}}),
       std::nullopt},
      {"all on one score all win",
       {{"A", " 3"}, {"B", " 3"}, {"C", " 3"}},
       std::nullopt,
       Records({{"A", "1"}, {"B", "1"}, {"C", "1"}}),
       std::nullopt},
      {"one player", {{"SOLO", " 0"}}, std::nullopt, Records({{"SOLO", "1"}}), std::nullopt},
      {"a listed winner gets a blank-led count and moves ahead",
       {{"C", " 8"}, {"A", " 5"}},
       Records({{"A", "1"}, {"B", "1"}, {"C", "1"}}),
       Records({{"C", " 2"}, {"B", "1"}, {"A", "1"}}),
       Records({{"A", "1"}, {"B", "1"}, {"C", "1"}})},
      {"A 3, B 1 and winners B and C",
       {{"B", " 9"}, {"C", " 9"}, {"A", " 2"}},
       Records({{"A", " 3"}, {"B", "1"}}),
       Records({{"A", " 3"}, {"B", " 2"}, {"C", "1"}}),
       Records({{"A", " 3"}, {"B", "1"}})},
      {"every entry of a name is credited",
       {{"A", " 4"}},
       Records({{"A", "1"}, {"X", " 5"}, {"A", " 2"}}),
       Records({{"X", " 5"}, {"A", " 3"}, {"A", " 2"}}),
       Records({{"A", "1"}, {"X", " 5"}, {"A", " 2"}})},
      // The winners are those with the first entry's score text, compared as text.
      {"score texts compared as text",
       {{"A", " 7"}, {"B", "7"}},
       std::nullopt,
       Records({{"A", "1"}}),
       std::nullopt},
      {"the copy is line by line, unquoted lines kept",
       {{"N", " 1"}},
       std::string("OLD,1\nN, 2\n"),
       Records({{"N", " 3"}, {"OLD", "1"}}),
       std::string("OLD,1\r\nN, 2\r\n")},
      {"names are compared exactly",
       {{"ann", " 1"}},
       Records({{"ANN", "1"}}),
       Records({{"ANN", "1"}, {"ann", "1"}}),
       Records({{"ANN", "1"}})},
  };
  for (const auto& c : cases) {
    PeriodFiles f = ComputePeriodWinners(c.week, c.oldWins);
    EXPECT_EQ(f.wins, c.wins) << c.what;
    EXPECT_EQ(f.copy, c.copy) << c.what;
  }
}

// The steps build on each other: each update reads the WEEKLY.WIN that the one before it left.
TEST(PeriodWinners, FilesFromTheWeeklyList) {
  TestDir dir;
  UpdatePeriodWinners();  // no WEEKLY.DAT: nothing at all
  EXPECT_EQ(dir.Read("WEEKLY.WIN"), "<missing>");
  // The file now exists, so the update gets past the check for a missing file and stops at the
  // empty list instead.
  dir.Write("WEEKLY.DAT", "");
  UpdatePeriodWinners();  // an empty week: still nothing
  EXPECT_EQ(dir.Read("WEEKLY.WIN"), "<missing>");

  dir.Write("WEEKLY.DAT", Records({{"A", " 4"}, {"B", " 2"}}));
  UpdatePeriodWinners();
  EXPECT_EQ(dir.Read("WEEKLY.WIN"), Records({{"A", "1"}}));
  // There was no earlier table to copy when this update ran.
  EXPECT_EQ(dir.Read("WEEKLY.WWW"), "<missing>");

  // Both players share the best score, so A goes from "1" to " 2" and B enters with "1".
  dir.Write("WEEKLY.DAT", Records({{"B", " 5"}, {"A", " 5"}}));
  UpdatePeriodWinners();
  EXPECT_EQ(dir.Read("WEEKLY.WIN"), Records({{"A", " 2"}, {"B", "1"}}));
  // The copy is one update behind: it shows A's count before this week.
  EXPECT_EQ(dir.Read("WEEKLY.WWW"), Records({{"A", "1"}}));
}

TEST(PeriodWinners, DamagedTableIsAnError) {
  // The week needs an entry here, since an empty one returns before the old table is parsed. The
  // damaged line has a name but no count after it.
  EXPECT_THROW(ComputePeriodWinners({{"A", " 1"}}, std::string("\"ONLY A NAME\"\r\n")),
               RunTimeError);
}

}  // namespace
}  // namespace kz
