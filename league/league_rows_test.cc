/*
 * Pins down the shared places and the exact column layout of both kinds of row, including cut,
 * filled and blank fields. Headings and rows are compared by the offset of a word, so moving a
 * column in only one of them fails.
 */
#include "league/league_rows.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace kz {
namespace {

using ::testing::ElementsAre;

// Three players share place 2, so the next one is fifth; the second tie shows that counting goes
// on correctly after the first.
TEST(LeaguePlaces, EqualTotalsShareAPlaceAndTheNextPlaceCountsThem) {
  std::vector<LeagueEntry> standings = {{"A", "1:1/1", " 50"}, {"B", "1:1/2", " 48"},
                                        {"C", "1:1/3", " 48"}, {"D", "1:1/1", " 48"},
                                        {"E", "1:1/2", " 7"},  {"F", "1:1/3", " 7"}};
  EXPECT_THAT(LeaguePlaces(standings), ElementsAre(1, 2, 2, 2, 5, 5));
  EXPECT_THAT(LeaguePlaces({}), ElementsAre());
}

TEST(LeagueRows, ColumnsLineUpUnderTheirHeadings) {
  std::string heading = kLeagueStandingsHeading;
  std::string first = LeagueStandingsRow(1, {"MARY JONES", "2:5020/2", " 50"});
  // A two-digit place fills its column without padding, and the 17-character address leaves one
  // blank of its 18.
  std::string tenth =
      LeagueStandingsRow(10, {"A VERY LONG PLAYER NAME HERE", "21:1234/5678.9999", " 1234"});
  EXPECT_EQ(first, "     1. MARY JONES               2:5020/2             50 ");
  // The name is cut to 22 and the total to the first 4 characters of its text.
  EXPECT_EQ(tenth, "    10. A VERY LONG PLAYER NAM   21:1234/5678.9999    123");
  // 4 + 3 + 1 + 22 + 3 + 18 + 6 columns make 57, the width of a filled row.
  EXPECT_EQ(LeagueStandingsRow(0, {}), std::string(57, ' '));
  EXPECT_EQ(heading.find("NAME"), first.find("MARY"));
  EXPECT_EQ(heading.find("BOARD"), first.find("2:5020/2"));

  std::string wins = LeagueWinsRow({"JOHN SMITH", "2:5020/3", " 3"});
  EXPECT_EQ(wins, "        JOHN SMITH               2:5020/3                   3    ");
  // 8 + 22 + 3 + 18 + 8 + 6 columns make 65.
  EXPECT_EQ(LeagueWinsRow({}), std::string(65, ' '));
  EXPECT_EQ(std::string(kLeagueWinsHeading).find("BOARD"), wins.find("2:5020/3"));
}

}  // namespace
}  // namespace kz
