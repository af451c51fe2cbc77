#include "door/screens/league_screen.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "door/screens/test_pool.h"

namespace kz {
namespace {

const char kChoice[] = "[L]eague Standings";

// A board of a league beside the test pool: LEAGUE.CFG (the owner's alone)
// naming this board 2:5020/3 of the league NFC-East.
void JoinLeague(TestPool& p, mode_t mode = 0600) {
  p.t.door.call.configPath = "NODE1.CFG";
  p.dir.Write("LEAGUE.CFG",
              "league = NFC-East\naddress = 2:5020/3\nhub = 2:5020/1\noutbound = /o\n"
              "inbound = /i\nkey = board-three-secret-key\nascii_bulletin = L.ASC\n"
              "ansi_bulletin = L.ANS\n");
  chmod("LEAGUE.CFG", mode);
}

// Twelve players; JOHN SMITH plays on two boards, this one's ties for 4th.
void WriteStandings(TestPool& p) {
  p.dir.Write("LEAGUE.DAT",
              "\"MARY JONES\",\"2:5020/2\",\" 50\"\r\n\"JOHN SMITH\",\"2:5020/1\",\" 48\"\r\n"
              "\"BOB\",\"2:5020/3\",\" 47\"\r\n\"ANN LEE\",\"2:5020/4\",\" 45\"\r\n"
              "\"JOHN SMITH\",\"2:5020/3\",\" 45\"\r\n\"P6\",\"2:5020/2\",\" 40\"\r\n"
              "\"P7\",\"2:5020/1\",\" 30\"\r\n\"P8\",\"2:5020/1\",\" 30\"\r\n"
              "\"P9\",\"2:5020/4\",\" 29\"\r\n\"P10\",\"2:5020/4\",\" 28\"\r\n"
              "\"P11\",\"2:5020/2\",\" 27\"\r\n\"P12\",\"2:5020/3\",\" 1\"\r\n");
  p.dir.Write("LEAGUE.WEK", " 4 \r\n\"MARY JONES\",\"2:5020/2\",\" 12\"\r\n");
}

TEST(LeagueScreen, ALeaguePoolsMenuLeadsToTheLeaguesTopTenAndTheCallersPlace) {
  TestPool p;
  JoinLeague(p);
  WriteStandings(p);
  EXPECT_TRUE(p.Call("l\r\rE\r", FromMenu));
  std::string sent = p.Sent();
  EXPECT_EQ(Count(sent, kChoice), 2);  // both menus
  EXPECT_EQ(ColourAt(sent, kChoice), 13);
  // [L]eague stands between [V]iew and [E]xit.
  EXPECT_LT(sent.find("[V]iew this Weeks Zuzu"), sent.find(kChoice));
  EXPECT_LT(sent.find(kChoice), sent.find("[E]xit"));
  size_t screen = sent.find("THE DE DUVI LEAGUE   ----   NFC-East");
  ASSERT_NE(screen, std::string::npos);
  std::string shown = sent.substr(screen);
  EXPECT_NE(shown.find("League Standings After Week 4"), std::string::npos);
  EXPECT_NE(shown.find("     1. MARY JONES               2:5020/2             50 "),
            std::string::npos);
  EXPECT_NE(shown.find("     4. JOHN SMITH               2:5020/3             45 "),
            std::string::npos);
  EXPECT_NE(shown.find("    10. P10 "), std::string::npos);
  EXPECT_EQ(shown.find("P11"), std::string::npos);  // the top ten only
  EXPECT_NE(shown.find("You Are in Place 4 of 12 on 2:5020/3 With 45 Correct Picks"),
            std::string::npos);
  EXPECT_EQ(ColourAt(shown, "You Are in Place"), 14);
  EXPECT_EQ(shown.find("secret"), std::string::npos);
  EXPECT_NE(shown.find("Hit Return"), std::string::npos);
  EXPECT_NE(shown.find("Your Choice : "), std::string::npos);  // back at the menu
}

TEST(LeagueScreen, ACallerNotInTheStandingsAndALeagueNotScoredYet) {
  TestPool p;
  JoinLeague(p);
  EXPECT_TRUE(p.Call("L\r\rE\r", FromMenu));
  std::string sent = p.Sent();
  EXPECT_NE(sent.find("League Standings\r\n"), std::string::npos);
  EXPECT_NE(sent.find("You Have No Place in the League Standings Yet"), std::string::npos);
  EXPECT_EQ(Count(sent, "m" + std::string(57, ' ') + "\r\n"), 10);  // ten blank rows
}

// Without a LEAGUE.CFG, or with one the league's programs refuse, the menu
// is the one of a pool in no league and L is no choice.
TEST(LeagueScreen, NoLeagueNoChoice) {
  for (int league : {0, 1}) {
    TestPool p;
    p.t.door.call.configPath = "NODE1.CFG";
    if (league) JoinLeague(p, 0644);
    WriteStandings(p);
    EXPECT_TRUE(p.Call("L\rE\r", FromMenu));
    std::string sent = p.Sent();
    EXPECT_EQ(Count(sent, kChoice), 0) << league;
    EXPECT_EQ(Count(sent, "THE DE DUVI LEAGUE"), 0) << league;
    EXPECT_EQ(Count(sent, "Your Choice : "), 2) << league;
  }
}

}  // namespace
}  // namespace kz
