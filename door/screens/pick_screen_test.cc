/*
 * Runs the pick screen with scripted keystrokes against a test pool and checks the bytes the
 * caller receives, the week's picks file and the player state. The fixture's week 1 holds three
 * games, so a full round is three answers and a confirmation. Call is true when the call ended
 * inside the screen, for example because the keystrokes ran out, and false when the screen
 * returned normally. StorePicks is also run on its own, with picks set by hand.
 */
#include "door/screens/pick_screen.h"

#include <gtest/gtest.h>

#include "common/week_games.h"
#include "door/screens/schedule.h"
#include "door/screens/test_pool.h"

namespace kz {
namespace {

// Prompt puts the colour directly before the text, so a match proves the colour and the wording
// together.
const std::string kRed = "\x1b[1;31;40m", kYellow = "\x1b[1;33;40m";

// The prompt line of game `record` as the caller receives it.
std::string Prompt(const std::string& colour, const char* record) {
  return colour + GameLine(record) + "  : ";
}

// A refused answer must leave its game unanswered and ask the same one again. With "3" the input
// is 3, 2, 2, 2, C: the first prompt appears twice and "222" is stored. With "0" it is 0, 2, 2, C:
// one prompt and "022".
TEST(PickScreen, OnlyZeroOneOrTwoIsTakenForAGame) {
  struct Case {
    const char* answer;
    bool taken;
  } cases[] = {{"1", true},   {"2", true},  {"0", true},  {"3", false}, {"-1", false},
               {"12", false}, {"A", false}, {" ", false}, {"", false},  {"1 ", false}};
  for (const Case& c : cases) {
    TestPool p;
    std::string again = c.taken ? "" : "2\r";  // a refused answer is asked for again
    p.Call(std::string(c.answer) + "\r" + again + "2\r2\rC\r", ShowPicks);
    int asked = Count(p.Sent(), Prompt(kRed, "Miami at Buffalo"));
    EXPECT_EQ(asked, c.taken ? 1 : 2) << "'" << c.answer << "'";
    EXPECT_EQ(p.dir.Read("WEEK1.DAT"),
              std::string("\"JOHN SMITH\",\"") + (c.taken ? c.answer : "2") + "22\"\r\n")
        << "'" << c.answer << "'";
  }
}

// The digits are stored in the order of the games, so answers 1, 2 and 0 give "120", the tie being
// an ordinary digit.
TEST(PickScreen, ShowsTheWeekAndAlternatesTheColours) {
  TestPool p;
  EXPECT_FALSE(p.Call("1\r2\r0\rC\r", ShowPicks));
  const std::string& sent = p.Sent();
  EXPECT_NE(sent.find("DE DUVI PICKS    WEEK:  1"), std::string::npos);
  EXPECT_NE(sent.find("TEAM CHOICE #1              TEAM CHOICE #2"), std::string::npos);
  EXPECT_NE(sent.find("Enter Your Winner.  Choice #1 or #2   Tie = 0"), std::string::npos);
  EXPECT_NE(sent.find(Prompt(kRed, "Miami at Buffalo")), std::string::npos);
  EXPECT_NE(sent.find(Prompt(kYellow, "Chicago at Detroit")), std::string::npos);
  EXPECT_NE(sent.find(Prompt(kRed, "Denver at Seattle")), std::string::npos);
  EXPECT_NE(sent.find("Choices [C]orrect or [R]eenter  :"), std::string::npos);
  EXPECT_EQ(Count(sent, std::string(49, '\x16')), 2);
  EXPECT_EQ(p.t.door.player.mode, CallMode::kPicked);
  EXPECT_EQ(p.dir.Read("WEEK1.DAT"), "\"JOHN SMITH\",\"120\"\r\n");
}

// In both halves the colour code must stand directly before the text: with picks the prompt and
// the echoed answer follow on the same line, in the view the line ends after the game.
TEST(PickScreen, AGameIsAskedOnItsOwnLineTheViewIndentsItByFour) {
  // Miami at Buffalo: 15 blanks, Miami padded to 20, " at ", Buffalo right-aligned in 20.
  const std::string miami = std::string(15, ' ') + "Miami" + std::string(15, ' ') + " at " +
                            std::string(13, ' ') + "Buffalo";
  {
    TestPool p;
    p.Call("1\r", ShowPicks);
    EXPECT_NE(p.Sent().find(kRed + miami + "  : 1\r\n"), std::string::npos);
  }
  {
    TestPool p;
    p.Call("\r", ShowView);
    EXPECT_NE(p.Sent().find(kRed + "    " + miami + "\r\n"), std::string::npos);
  }
}

// R asks again over the games already loaded, so there is one search; any other answer but C loads
// the schedule a second time. "CORRECT" counts as other because the whole answer is compared, not
// its first letter. Either way the first round's 111 is dropped and only "222" reaches the file.
TEST(PickScreen, ReenterAsksAgainAnythingElseReloads) {
  struct Case {
    const char* confirm;
    int searches;  // loads of NFL.TXT
  } cases[] = {{"R", 1}, {"r", 1}, {"Q", 2}, {"", 2}, {"CORRECT", 2}};
  for (const Case& c : cases) {
    TestPool p;
    p.Call(std::string("1\r1\r1\r") + c.confirm + "\r2\r2\r2\rC\r", ShowPicks);
    EXPECT_EQ(Count(p.Sent(), "Searching Database !  One Moment Please...."), c.searches)
        << c.confirm;
    EXPECT_EQ(Count(p.Sent(), "Choices [C]orrect or [R]eenter  :"), 2) << c.confirm;
    EXPECT_EQ(p.dir.Read("WEEK1.DAT"), "\"JOHN SMITH\",\"222\"\r\n") << c.confirm;
  }
}

// The second round lacks its third answer, so neither the complete first round nor the partial
// second one may leave a trace in the file or in the mode.
TEST(PickScreen, NothingIsStoredBeforeTheFinalC) {
  TestPool p;
  EXPECT_TRUE(p.Call("1\r1\r1\rR\r2\r2\r", ShowPicks));  // hangs up on the last game
  EXPECT_EQ(p.dir.Read("WEEK1.DAT"), "");
  EXPECT_EQ(p.t.door.player.mode, CallMode::kNone);
}

// Marker 1 is followed at once by marker 2, so the week exists with no games. That is not the
// season's end: the confirmation is still asked, and C writes a record with an empty second field.
TEST(PickScreen, AWeekWithoutGamesStoresAnEmptyPicksString) {
  TestPool p;
  p.dir.Write("NFL.TXT", NflBytes({"1", "2", "A at B"}));
  EXPECT_FALSE(p.Call("C\r", ShowPicks));
  EXPECT_EQ(p.Sent().find("  : "), std::string::npos);
  EXPECT_EQ(p.dir.Read("WEEK1.DAT"), "\"JOHN SMITH\",\"\"\r\n");
}

TEST(PickScreen, ViewListsTheGamesAndWaitsForReturn) {
  TestPool p;
  EXPECT_FALSE(p.Call("\r", ShowView));
  const std::string& sent = p.Sent();
  EXPECT_NE(sent.find("THIS WEEKS ZUZU"), std::string::npos);
  EXPECT_NE(sent.find(kRed + "    " + GameLine("Miami at Buffalo") + "\r\n"), std::string::npos);
  EXPECT_NE(sent.find(kYellow + "    " + GameLine("Chicago at Detroit") + "\r\n"),
            std::string::npos);
  EXPECT_EQ(sent.find("  : "), std::string::npos);
  EXPECT_NE(sent.find("Hit Return"), std::string::npos);
  EXPECT_EQ(sent.find("Choices [C]orrect"), std::string::npos);
  EXPECT_EQ(p.dir.Read("WEEK1.DAT"), "");
}

// The fixture already has WEEK1.DAT, so it is deleted first to show that the append creates it.
// The second call must keep the first record and add its own after it.
TEST(StorePicks, AppendsOneRecordAndCreatesAMissingFile) {
  TestPool p;
  DeleteFile("WEEK1.DAT");
  p.t.door.player.games = PickedGames("1201");
  StorePicks(ScreensOf(p.t.door));
  SetCallerName(p.t.door.call, "JANE DOE");
  StorePicks(ScreensOf(p.t.door));
  EXPECT_EQ(p.dir.Read("WEEK1.DAT"), "\"JOHN SMITH\",\"1201\"\r\n\"JANE DOE\",\"1201\"\r\n");
}

}  // namespace
}  // namespace kz
