/*
 * Feeds small schedule texts to CompileSchedule and checks the bytes, the notes with their line
 * numbers, and the week and game counts that come back. The accepted texts pin the output format,
 * in which a week number or a game is closed by two bytes of 255. The refused texts run from a
 * table whose entries must each give exactly one error, so a follow-on error fails the test too.
 * Warnings are checked apart from errors, because a text that only draws warnings must still
 * compile in full.
 */
#include "sched/compile.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

namespace kz {
namespace {

using ::testing::HasSubstr;

TEST(CompileSchedule, WritesWeekMarkersThenTheirGames) {
  CompiledSchedule s = CompileSchedule(
      "WEEK 1\r\nMiami at Buffalo\r\n  Chicago at Detroit  \r\n\r\n# week two\r\n"
      "week 2\nNew York Jets at San Francisco 49ers\n");
  EXPECT_TRUE(s.errors.empty());
  EXPECT_TRUE(s.warnings.empty());
  // The literals are split because a hex escape takes in every hex digit after it: "\xff" written
  // straight before "Chicago" would swallow the C.
  EXPECT_EQ(s.bytes, std::string("1\xff\xff") + "Miami at Buffalo\xff\xff" +
                         "Chicago at Detroit\xff\xff" + "2\xff\xff" +
                         "New York Jets at San Francisco 49ers\xff\xff");
  EXPECT_EQ(s.weeks, 2);
  EXPECT_EQ(s.games, 3);
}

// A schedule of `games` games in week 1.
std::string WeekOf(int games) {
  std::string text = "WEEK 1\n";
  for (int i = 0; i < games; ++i) text += "Visitor at Home\n";
  return text;
}

TEST(CompileSchedule, RefusesEveryLineTheDoorWouldMisread) {
  struct Case {
    std::string text;
    int line;
    const char* reason;
  } cases[] = {
      {"WEEK 1\nMiami vs Buffalo\n", 2, "no \" at \""},
      {"WEEK 1\nMiami AT Buffalo\n", 2, "no \" at \""},
      {"WEEK 1\nMiami at\n", 2, "no \" at \""},
      {"WEEK 1\nMiami\tat\tBuffalo\n", 2, "no \" at \""},
      {"WEEK 1\n49ers at Rams\n", 2, "must not begin with a number"},
      {"WEEK 1\n.5 Club at Rams\n", 2, "must not begin with a number"},
      {"Miami at Buffalo\nWEEK 1\n", 1, "before the first WEEK line"},
      {"WEEK 1\nA at B\nWEEK 2\nC at D\nWEEK 1\nE at F\n", 5, "given before, on line 1"},
      {"WEEK one\nA at B\n", 1, "whole week number"},
      {"WEEK 0\nA at B\n", 1, "whole week number"},
      {"WEEK\nA at B\n", 1, "whole week number"},
      {"WEEK 1\nA at B\xff\n", 2, "255"},
      {"WEEK 1\nA\xff\xff at B\n", 2, "255"},
      {WeekOf(101), 102, "more than 100 games"},
      {"", 0, "no WEEK line"},
      {"\n# nothing\n", 0, "no WEEK line"},
  };
  for (const auto& c : cases) {
    CompiledSchedule s = CompileSchedule(c.text);
    // ASSERT, not EXPECT: errors[0] below must exist.
    ASSERT_EQ(s.errors.size(), 1u) << c.text;
    EXPECT_EQ(s.errors[0].line, c.line) << c.text;
    EXPECT_THAT(s.errors[0].text, HasSubstr(c.reason)) << c.text;
  }
}

TEST(CompileSchedule, ReportsEveryBadLineNotJustTheFirst) {
  CompiledSchedule s = CompileSchedule("WEEK 1\nA vs B\nC at D\n2 at E\n");
  ASSERT_EQ(s.errors.size(), 2u);
  EXPECT_EQ(s.errors[0].line, 2);
  EXPECT_EQ(s.errors[1].line, 4);
}

TEST(CompileSchedule, AHundredGamesIsAFullWeek) {
  // substr(7) cuts the second "WEEK 1\n", seven characters, leaving its games to week 2. The limit
  // counts afresh in each week, so 200 games pass.
  CompiledSchedule s = CompileSchedule(WeekOf(100) + "WEEK 2\n" + WeekOf(100).substr(7));
  EXPECT_TRUE(s.errors.empty());
  EXPECT_EQ(s.games, 200);
}

TEST(CompileSchedule, WarnsOfLongNamesAndEmptyWeeksButWrites) {
  CompiledSchedule s = CompileSchedule(
      "WEEK 1\nWashington Commanders at Tampa Bay Buccaneers\nWEEK 2\nWEEK 3\n"
      "Miami at Buffalo\n");
  EXPECT_TRUE(s.errors.empty());
  ASSERT_EQ(s.warnings.size(), 2u);
  EXPECT_EQ(s.warnings[0].line, 2);
  // "Tampa Bay Buccaneers" on the same line has 20 characters and draws no warning; 21 is the
  // first length that does.
  EXPECT_THAT(s.warnings[0].text, HasSubstr("\"Washington Commanders\" is 21 characters"));
  EXPECT_EQ(s.warnings[1], (SchedNote{3, "week 2 has no games"}));
  EXPECT_EQ(s.bytes, std::string("1\xff\xff") +
                         "Washington Commanders at Tampa Bay Buccaneers\xff\xff" + "2\xff\xff" +
                         "3\xff\xff" + "Miami at Buffalo\xff\xff");
}

TEST(CompileSchedule, ALongTeamIsWarnedOfOnceAtItsFirstGame) {
  CompiledSchedule s = CompileSchedule(
      "WEEK 1\nWashington Commanders at Miami\nWEEK 2\nMiami at Washington Commanders\n"
      "WEEK 3\nWashington Commanders at Jacksonville Jaguars Two\n");
  EXPECT_TRUE(s.errors.empty());
  ASSERT_EQ(s.warnings.size(), 2u);
  EXPECT_EQ(s.warnings[0].line, 2);
  EXPECT_THAT(s.warnings[0].text, HasSubstr("\"Washington Commanders\" is 21 characters"));
  EXPECT_EQ(s.warnings[1].line, 6);
  EXPECT_THAT(s.warnings[1].text, HasSubstr("\"Jacksonville Jaguars Two\""));
}

TEST(CompileSchedule, AGameStartingWithWeekIsStillAGame) {
  // WEEK counts only as a whole word, not as the start of a longer one.
  CompiledSchedule s = CompileSchedule("WEEK 1\nWeekend Club at Home\n");
  EXPECT_TRUE(s.errors.empty());
  EXPECT_EQ(s.games, 1);
}

}  // namespace
}  // namespace kz
