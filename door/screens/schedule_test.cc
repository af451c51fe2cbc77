/*
 * Checks how a schedule record becomes a screen line and how the games of one week are found in
 * NFL.TXT. GameLine is tested directly; the loader is mostly run through View, because a view
 * needs a single Return and stores no picks. The cases keep three outcomes apart: a week with no
 * games, a week that is absent, and a file that raises an error.
 */
#include "door/screens/schedule.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "common/errors.h"
#include "common/week_games.h"
#include "door/screens/test_pool.h"

namespace kz {
namespace {

std::string Blanks(size_t n) { return std::string(n, ' '); }

// Loads the current week in view use (the caller just presses Return).
bool View(TestPool& p) { return p.Call("\r", ShowView); }

// Games("W2", 2) gives "W2 V1 at H1" and "W2 V2 at H2"; the prefix shows which week a line came
// from.
std::vector<std::string> Games(const char* prefix, int n) {
  std::vector<std::string> games;
  for (int i = 1; i <= n; ++i)
    games.push_back(std::string(prefix) + " V" + std::to_string(i) + " at H" + std::to_string(i));
  return games;
}

// A line is 15 blanks, the first team padded to 20, " at ", and the second right-aligned in 20,
// which makes 59. Longer names are not cut: "Jacksonville Jaguars 24" has 23 characters, so its
// line grows to 62. The split is at the first " at ", leaving "B at C" as the second team of "A at
// B at C".
TEST(GameLine, FixedColumnsThatLongNamesPushAlong) {
  struct Case {
    std::string record, line;
  } cases[] = {
      {"Miami at Buffalo", Blanks(15) + "Miami" + Blanks(15) + " at " + Blanks(13) + "Buffalo"},
      {"Washington Commander at Buffalo",  // 20 characters exactly
       Blanks(15) + "Washington Commander" + " at " + Blanks(13) + "Buffalo"},
      {"Jacksonville Jaguars 24 at Buffalo",
       Blanks(15) + "Jacksonville Jaguars 24" + " at " + Blanks(13) + "Buffalo"},
      {" at Denver", Blanks(15) + Blanks(20) + " at " + Blanks(14) + "Denver"},
      {"A at B at C", Blanks(15) + "A" + Blanks(19) + " at " + Blanks(14) + "B at C"},
      {"Miami at ", Blanks(15) + "Miami" + Blanks(15) + " at " + Blanks(20)},
  };
  for (const Case& c : cases) EXPECT_EQ(GameLine(c.record), c.line) << c.record;
  EXPECT_EQ(GameLine("Miami at Buffalo").size(), 59u);
  EXPECT_EQ(GameLine("Jacksonville Jaguars 24 at Buffalo").size(), 62u);
}

// The separator is matched exactly, in lower case and with a blank on both sides. ADD_FAILURE is
// reached only when GameLine does not throw.
TEST(GameLine, NoSeparatorIsErrorFive) {
  for (const char* record : {"WEEK 7", "Miami AT Buffalo", "Miami atBuffalo", ""}) {
    try {
      GameLine(record);
      ADD_FAILURE() << record;
    } catch (const RunTimeError& e) {
      EXPECT_EQ(e.code, kIllegalArgument) << record;
    }
  }
}

// Week 2 stands between two others, so both its start and its end must be found; the prefixes show
// that no game of week 1 or 3 slipped in.
TEST(LoadWeekSchedule, TakesTheWeeksGamesInFileOrder) {
  TestPool p;
  std::vector<std::string> records;
  for (int week = 1; week <= 3; ++week) {
    records.push_back(std::to_string(week));
    for (const auto& g : Games(("W" + std::to_string(week)).c_str(), 14)) records.push_back(g);
  }
  std::string bytes;
  for (const auto& r : records) bytes += ScheduleRecordBytes(r);
  p.dir.Write("NFL.TXT", bytes);
  p.t.door.player.currentWeek = 2;
  View(p);
  const PlayerState& s = p.t.door.player;
  ASSERT_EQ(s.games.size(), 14u);
  EXPECT_EQ(s.games[0].line, GameLine("W2 V1 at H1"));
  EXPECT_EQ(s.games[13].line, GameLine("W2 V14 at H14"));
  EXPECT_EQ(s.separatorBar, std::string(49, '\x16'));
  EXPECT_NE(p.Sent().find("Searching Database !  One Moment Please...."), std::string::npos);
  EXPECT_NE(p.Sent().find("    " + GameLine("W2 V14 at H14")), std::string::npos);
  EXPECT_EQ(p.Sent().find("W3 V1"), std::string::npos);
}

// A record that starts with a number ends the week even if it reads like a game: "9 at D" stops
// week 1 after one game. A repeated marker does the same, so only the first block of a week is
// read. Zero games is a valid result here and must not lead to the season-over screen.
TEST(LoadWeekSchedule, WeekEndsAtTheNextMarkerOrTheEndOfTheFile) {
  struct Case {
    std::string nfl;
    int week;
    int games;
  } cases[] = {
      {NflBytes({"1", "A at B", "2", "C at D", "E at F"}), 2, 2},  // last week: end of file
      {NflBytes({"1", "2", "C at D"}), 1, 0},                      // marker after marker
      {NflBytes({"1", "A at B", "2"}), 2, 0},                      // marker at the end
      {NflBytes({"3", "A at B", "1", "C at D", "E at F"}), 1, 2},  // weeks in any order
      {NflBytes({"7", "A at B"}), 7, 1},
      {NflBytes({" 7", "A at B"}), 7, 1},
      {NflBytes({"7.0", "A at B"}), 7, 1},
      {NflBytes({"1", "A at B", "1", "C at D"}), 1, 1},       // the first marker of the week
      {NflBytes({"1", "A at B", "9 at D", "E at F"}), 1, 1},  // a game starting with a digit
      // A file that ends inside a record: the record ends there.
      {NflBytes({"1", "A at B"}) + "C at D", 1, 2},
  };
  for (const Case& c : cases) {
    TestPool p;
    p.dir.Write("NFL.TXT", c.nfl);
    p.t.door.player.currentWeek = c.week;
    EXPECT_FALSE(View(p));
    EXPECT_EQ(p.t.door.player.games.size(), static_cast<size_t>(c.games)) << c.week;
    EXPECT_EQ(p.Sent().find("SEASON HAS CONCLUDED"), std::string::npos);
  }
}

TEST(LoadWeekSchedule, AByte255InsideARecordStaysInTheText) {
  TestPool p;
  // The literals are split because B is a hex digit and would otherwise be read as part of the
  // escape. A single byte 255 belongs to the text, while two in a row end the record.
  p.dir.Write("NFL.TXT", NflBytes({"1"}) +
                             "A\xff"
                             "B at C" +
                             "\xff\xff");
  View(p);
  ASSERT_EQ(p.t.door.player.games.size(), 1u);
  EXPECT_EQ(p.t.door.player.games[0].line, GameLine("A\xff"
                                                    "B at C"));
}

// None of the four files has a marker for week 18, and all must give the same answer.
// LoadWeekSchedule only returns kSeasonOver, so the test draws that screen itself; no keys are
// needed because it pauses without asking.
TEST(LoadWeekSchedule, SeasonOverWhenTheWeekIsNotThere) {
  struct Case {
    const char* what;
    std::string nfl;  // "<missing>" for no file
  } cases[] = {
      {"missing", "<missing>"},
      {"empty", ""},
      {"ends after week 17", NflBytes({"16", "A at B", "17", "C at D"})},
      {"only games", NflBytes({"A at B", "C at D"})},
  };
  for (const Case& c : cases) {
    TestPool p;
    if (c.nfl == "<missing>") DeleteFile("NFL.TXT");
    else p.dir.Write("NFL.TXT", c.nfl);
    p.t.door.player.currentWeek = 18;
    EXPECT_FALSE(p.Call("", [](Door& d) {
      EXPECT_EQ(LoadWeekSchedule(ScreensOf(d), PickUse::kPicks), Screen::kSeasonOver);
      SeasonOverScreen(d.Out, d.player);
    })) << c.what;
    const std::string& sent = p.Sent();
    for (const char* text :
         {"THANK YOU for Playing the DE Duvi  !", "According to the game data file the",
          "SEASON HAS CONCLUDED !!", "SEE YOU NEXT YEAR !!"})
      EXPECT_NE(sent.find(text), std::string::npos) << c.what << ": " << text;
    EXPECT_EQ(Count(sent, std::string(49, '\x16')), 2) << c.what;
    EXPECT_GE(p.t.host.ElapsedSeconds(), 12) << c.what;
  }
}

// The bad record comes after a good game, yet no question is asked: the whole week is laid out
// before the pick screen starts, so one bad record stops all of it.
TEST(LoadWeekSchedule, AGameWithoutAtEndsTheCallThroughTheErrorTrap) {
  TestPool p;
  p.dir.Write("NFL.TXT", NflBytes({"7", "Miami at Buffalo", "WEEK 7", "A at B"}));
  p.t.door.player.currentWeek = 7;
  EXPECT_TRUE(p.Call("1\r", ShowPicks));
  EXPECT_NE(p.Sent().find("Possible Error in 'at' routine. Have SYSOP check and recompile "
                          "KZ-PLAY.TXT File!"),
            std::string::npos);
  EXPECT_NE(p.dir.Read("KZ-ZUZU.err").find("ERROR 5 "), std::string::npos);
  EXPECT_EQ(p.Sent().find("Enter Your Winner"), std::string::npos);
  EXPECT_EQ(p.dir.Read("WEEK1.DAT"), "");
}

// Exactly 100 games pass and 101 are refused. The refusal leaves both the message LoadGames sends
// to the caller and an entry for error 6, since the error is thrown on after the message.
TEST(LoadWeekSchedule, MoreThanAHundredGamesIsRefusedBeforeAnythingIsAsked) {
  for (int n : {100, 101}) {
    TestPool p;
    std::string bytes = ScheduleRecordBytes("1");
    for (const auto& g : Games("G", n)) bytes += ScheduleRecordBytes(g);
    p.dir.Write("NFL.TXT", bytes);
    View(p);
    if (n == 100) {
      EXPECT_EQ(p.t.door.player.games.size(), 100u);
      continue;
    }
    EXPECT_NE(p.Sent().find("more than 100 games"), std::string::npos);
    EXPECT_NE(p.dir.Read("KZ-ZUZU.err").find("ERROR 6 "), std::string::npos);
    EXPECT_EQ(p.Sent().find("THIS WEEKS ZUZU"), std::string::npos);
  }
}

// The fixed seed makes a failure repeatable. About a quarter of the bytes are 255, so record ends
// are frequent, and every second round starts with a marker for week 1 so that the random part is
// read as its games. Whatever comes out, the list stays within 100 games and the view writes no
// picks.
TEST(LoadWeekSchedule, RandomBytesNeverCrashOrHang) {
  std::mt19937 random(7);
  for (int round = 0; round < 40; ++round) {
    TestPool p;
    std::string bytes(random() % 600, '\0');
    for (char& b : bytes) b = static_cast<char>(random() % 4 == 0 ? 255 : random() % 256);
    if (round % 2) bytes = ScheduleRecordBytes("1") + bytes;
    p.dir.Write("NFL.TXT", bytes);
    View(p);  // a view, the season-over screen or the error trap
    EXPECT_LE(p.t.door.player.games.size(), 100u);
    EXPECT_EQ(p.dir.Read("WEEK1.DAT"), "");
  }
}

}  // namespace
}  // namespace kz
