/*
 * Checks the wording of the league bulletin and its conversion to file text, on lists built in
 * memory. Lines are picked by their fixed position, so a line added to the layout moves the
 * numbers used here.
 */
#include "bulletin/league_bulletin.h"

#include <gtest/gtest.h>

#include "common/text.h"

namespace kz {
namespace {

// The text of line `n` (from 1) without its centring blanks.
std::string LineText(const std::vector<ColouredLine>& lines, size_t n) {
  // at() throws for a line that is not there, which fails the test cleanly.
  return LeftTrim(lines.at(n - 1).text);
}

TEST(LeagueBulletin, NamesTheWeeksWinnerOrCountsThemWhenSeveralTie) {
  LeagueLists one;
  one.standings = {{"ANN LEE", "1:1/1", " 9"}};
  // The members are the week, its scores and the number of winners.
  one.week = LeagueWeek{7, {{"ANN LEE", "1:1/1", " 9"}}, 1};
  std::vector<ColouredLine> lines = LeagueBulletinLines("L", one);
  EXPECT_EQ(LineText(lines, 3), "League Standings After Week 7");
  EXPECT_EQ(LineText(lines, 25), "League Week 7 Won by ANN LEE of 1:1/1 with 9");
  EXPECT_EQ(LineText(lines, 26), "1 Player on 1 Board Play in the League");

  LeagueLists three = one;
  three.week =
      LeagueWeek{12, {{"A", "1:1/1", " 14"}, {"B", "1:1/2", " 14"}, {"C", "1:1/2.5", " 14"}}, 3};
  // The scores " 14" are equal, so the line gives a count and no names.
  EXPECT_EQ(LineText(LeagueBulletinLines("L", three), 25),
            "League Week 12 Won by 3 Players with 14");
}

TEST(LeagueBulletin, AsciiTextIsTheLinesWithoutTheirColours) {
  std::vector<ColouredLine> lines = {{"\x1b[2J", ""}, {"TITLE", "\x1b[1;32;40m"}};
  EXPECT_EQ(PlainText(lines), "\x1b[2J\r\nTITLE\r\n");
  // A line with no colour gets no code before it, and the text ends by going back to white.
  EXPECT_EQ(AnsiText(lines),
            std::string(kRipPreamble) + "\r\n\x1b[2J\r\n\x1b[1;32;40mTITLE\r\n\x1b[1;37;40m\r\n");
}

}  // namespace
}  // namespace kz
