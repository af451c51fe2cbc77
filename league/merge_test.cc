/*
 * Runs MergeLeague on small leagues built in memory, with a lambda in place of the held week
 * files, and compares lists and report lines. The cases cover the order of equal scores, a
 * member's week with another schedule, and a held week before the hub has scored any.
 */
#include "league/merge.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "common/test_records.h"
#include "league/league_config.h"
#include "league/test_league.h"

namespace kz {
namespace {

const FtnAddress kHub{2, 5020, 100, 0};
const FtnAddress kLow{2, 5020, 200, 0};
const FtnAddress kHigh{2, 5020, 900, 0};

// One character of `results` stands for one game, so `12` gives a week of two games.
RecordedWeek HubWeek(int week, const std::string& results, const std::vector<Pair>& picks) {
  RecordedWeek w;
  w.week = week;
  w.gameLines = TestGames(static_cast<int>(results.size()));
  w.results = results;
  w.picks = Records(picks);
  return w;
}

TEST(Merge, TiesKeepTheHubThenTheMembersInTheConfigurationsOrder) {
  MergeInput in;
  in.league = "L";
  in.hub = kHub;
  in.hubWeeks = {HubWeek(1, "1", {{"ZED", "1"}})};
  in.members = {kHigh, kLow};  // as LEAGUE.CFG lists them, not by address
  // The order here has no say: the merge walks `members` and only looks weeks up in `held`.
  in.held = {{kLow, {{1, 1}}}, {kHigh, {{1, 1}}}};
  in.load = [](const FtnAddress& m, int week) {
    WeekFile f;
    f.board = m;
    f.week = week;
    f.schedule = "S1";
    f.results = "1";
    f.players = {{m == kLow ? "AMY" : "BEA", "1"}};
    return f;
  };
  MergeResult r = MergeLeague(in, {{1, "S1"}});
  // Equal scores are never exchanged: the walking order stands.
  EXPECT_EQ(r.standings, (std::vector<LeagueEntry>{{"ZED", "2:5020/100", " 1"},
                                                   {"BEA", "2:5020/900", " 1"},
                                                   {"AMY", "2:5020/200", " 1"}}));
  // A first win is stored as `1`, while a first score has a leading space; the texts are compared
  // as stored.
  EXPECT_EQ(r.wins, (std::vector<LeagueEntry>{{"ZED", "2:5020/100", "1"},
                                              {"BEA", "2:5020/900", "1"},
                                              {"AMY", "2:5020/200", "1"}}));
  EXPECT_EQ(r.latest.week, 1);
  // All three share the week's top score of 1.
  EXPECT_EQ(r.latest.winners, 3u);
  EXPECT_EQ(r.report, std::vector<std::string>{"league L: weeks 1 to 1, 3 players on 3 boards"});
}

TEST(Merge, AWeekOfOtherGamesIsLeftOutAndTheSameNameOnTwoBoardsIsTwoPlayers) {
  MergeInput in;
  in.league = "L";
  in.hub = kHub;
  in.hubWeeks = {HubWeek(1, "12", {{"ANN", "12"}}), HubWeek(2, "21", {{"ANN", "11"}})};
  in.members = {kLow};
  in.held = {{kLow, {{1, 4}, {2, 5}}}};
  in.load = [](const FtnAddress& m, int week) {
    WeekFile f;
    f.board = m;
    f.week = week;
    // Week 2 differs from the hub's S2, so the member keeps its 2 points of week 1, while the
    // hub's ANN adds 1 for `11` against `21` and reaches 3.
    f.schedule = week == 2 ? "OTHER" : "S1";
    f.results = week == 1 ? "12" : "21";
    f.players = {{"ANN", "12"}};
    return f;
  };
  MergeResult r = MergeLeague(in, {{1, "S1"}, {2, "S2"}});
  EXPECT_EQ(r.standings,
            (std::vector<LeagueEntry>{{"ANN", "2:5020/100", " 3"}, {"ANN", "2:5020/200", " 2"}}));
  EXPECT_EQ(r.latest.scores, (std::vector<LeagueEntry>{{"ANN", "2:5020/100", " 1"}}));
  EXPECT_THAT(r.report, ::testing::Contains(
                            "week 2: 2:5020/200 played other games than the hub's; left out"));
}

TEST(Merge, NothingScoredYetGivesEmptyListsAndSaysSo) {
  MergeInput in;
  in.league = "L";
  in.hub = kHub;
  in.members = {kLow};
  in.held = {{kLow, {{3, 1}}}};
  // Throws, so that the test fails if the merge loads a week the hub has not scored.
  in.load = [](const FtnAddress&, int) -> WeekFile { throw LeagueError("not read"); };
  MergeResult r = MergeLeague(in, {});
  EXPECT_TRUE(r.standings.empty());
  EXPECT_TRUE(r.wins.empty());
  EXPECT_EQ(r.latest.week, 0);
  EXPECT_EQ(r.report,
            (std::vector<std::string>{"league L: no week scored yet",
                                      "week 3 of 2:5020/200 waits for the hub's results"}));
}

}  // namespace
}  // namespace kz
