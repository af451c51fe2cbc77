/*
 * Checks ParseResults against a three-game week and GameTeams against single lines. Accepted and
 * refused inputs share one table, and a refusal's message is compared in full.
 */
#include "admin/results_arg.h"

#include <gtest/gtest.h>

#include "admin/pool_command.h"
#include "common/test_dir.h"
#include "common/test_season.h"
#include "common/week_games.h"

namespace kz {
namespace {

const std::vector<std::string> kGames{TestGameLine("Miami", "Buffalo"),
                                      TestGameLine("New York Giants", "Dallas"),
                                      TestGameLine("Denver", "Seattle")};

TEST(ResultsArgument, DigitsOrTeamNamesInGameOrder) {
  TestDir dir;
  // Case, padding and a blank last line do not matter: miami is game 1's visitor, DALLAS game 2's
  // home team, then a tie, giving "120".
  dir.Write("RIGHT.TXT", "miami\r\nDALLAS\r\n  tie  \r\n\r\n");
  dir.Write("SHORT.TXT", "Miami\r\nDallas\r\n");
  // Buffalo plays in game 1, not game 2, so this shows that each name is checked against its own
  // game only.
  dir.Write("WRONG.TXT", "Miami\r\nBuffalo\r\nTie\r\n");
  struct Case {
    const char* given;
    const char* results;  // or the start of the refusal
  } cases[] = {
      {"120", "120"},
      {"RIGHT.TXT", "120"},
      {"12", "the week has 3 games, the results give 2"},
      {"1201", "the week has 3 games, the results give 4"},
      {"132", "result 2 is 3: each result is 1 (visitor), 2 (home) or 0 (tie)"},
      {"SHORT.TXT", "SHORT.TXT has 2 lines; the week has 3 games"},
      {"WRONG.TXT",
       "WRONG.TXT line 2: \"Buffalo\" is neither New York Giants nor Dallas (nor tie)"},
      {"1x2",
       "results are one 1, 2 or 0 per game (like 1201) or a file of team names; 1x2 is "
       "neither"},
  };
  for (const Case& c : cases) {
    // Either outcome is compared with the same text, so a case that wrongly passes or wrongly
    // refuses fails too.
    try {
      EXPECT_EQ(ParseResults(c.given, kGames), c.results) << c.given;
    } catch (const Refusal& e) {
      EXPECT_EQ(std::string(e.what()), c.results) << c.given;
    }
  }
}

TEST(ResultsArgument, TeamsOfAGameLine) {
  EXPECT_EQ(GameTeams(kGames[1]),
            (std::pair<std::string, std::string>{"New York Giants", "Dallas"}));
  EXPECT_EQ(GameTeams(GameLine("Jacksonville Jaguars 24 at Buffalo")),
            (std::pair<std::string, std::string>{"Jacksonville Jaguars 24", "Buffalo"}));
}

}  // namespace
}  // namespace kz
