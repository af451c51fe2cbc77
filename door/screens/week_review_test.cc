/*
 * Plays week reviews on a scripted call and compares the screens the caller receives with expected
 * ones built here. A Review object fills a pool directory with one log and several picks backups;
 * a test may then change the current week, the start week or a file before it calls Run. Run
 * queues the answers, lets WeekReview use them up and returns the screens sent. The last test
 * calls FindOwnBet directly.
 */
#include "door/screens/week_review.h"

#include <gtest/gtest.h>

#include <vector>

#include "common/config.h"
#include "common/files.h"
#include "common/records.h"
#include "common/test_crash.h"
#include "common/test_dir.h"
#include "common/test_game_line.h"
#include "door/call/test_call.h"
#include "door/screens/sent_screens.h"

namespace kz {
namespace {

const std::string kBar(40, '\xfe');
const std::string kBarLine = std::string(20, ' ') + kBar;

// `results` holds one digit per game, at most four because the teams come from a fixed list. The
// digit ends its line, since the review takes a line's last character as the result. With `end`
// false the block has no end marker.
std::string Block(const std::string& week, const std::string& results, bool end = true) {
  const std::string games[] = {GameLine("BEARS", "LIONS"), GameLine("JETS", "BILLS"),
                               GameLine("RAMS", "SEAHAWKS"), GameLine("CHIEFS", "RAIDERS")};
  std::string s = "FRED C SMITH Updating Zuzu on 09-12-2024 23:10:05  *WEEK*=" + week + "\r\n\r\n";
  for (size_t i = 0; i < results.size(); ++i) s += games[i] + "  " + results[i] + "\r\n";
  return end ? s + "*END*\r\n" : s;
}

// The asking screen up to the prompt, as the caller receives it.
const std::vector<std::string> kAsk{
    "",       std::string(27, ' ') + "THE DE DUVI WEEK in REVIEW",
    kBarLine, std::string(22, ' ') + "THE DE DUVI   Presently  on Week: 13",
    kBarLine, kBarLine,
    "",
};
const std::string kPrompt = std::string(22, ' ') + "Enter the Week you wish to Review :";

std::vector<std::string> Heading(const std::string& week) {
  // Centring rounds down: " 2" makes a title of 32 characters with 24 blanks before it, " 12" one
  // of 33 with 23.
  std::string title = "THE DE DUVI    WEEK:" + week + " in REVIEW";
  return {
      "", std::string((80 - title.size()) / 2, ' ') + title, kBarLine, kBarLine,
      std::string(6, ' ') + "Team #1 is the VISITING Team      Team #2 is the HOME TEAM    Tie=0"};
}

struct Review {
  TestDir dir;
  TestCall t;
  Review() {
    t.door.player.separatorBar = kBar;
    t.door.player.currentWeek = 13;
    t.door.call.startWeek = ReadConfigWeek("1");
    // Week 2 is there twice, so that only the first block may be shown, and week 12 must not be
    // taken for it. Week 7 has to stay last: the log must end inside its block.
    dir.Write("KZ-ZUZU.LOG", Block(" 2", "1202") + Block(" 2", "2222") + Block("12", "1111") +
                                 Block(" 7", "12", false));
    // Only the third record counts: the first two differ in case or by one letter, the fourth is a
    // later duplicate. Against 1202 both "110" and "2222" get two right, so the total alone can't
    // tell them apart; the game lines can.
    dir.Write("WEEK2.BAK",
              "\"john smith\",\"2222\"\r\n\"JOHN SMITHS\",\"2222\"\r\n"
              "\"JOHN SMITH\",\"110\"\r\n\"JOHN SMITH\",\"2222\"\r\n");
    dir.Write("WEEK12.BAK", "\"ANN\",\"1111\"\r\n");
    dir.Write("WEEK7.BAK", "\"JOHN SMITH\",\"1\"\r\n");
    // Empty but present: the review reads the backup before it looks for the log block, and a
    // missing file would throw.
    dir.Write("WEEK5.BAK", "");
  }
  // The screens after the first one (the asking screen), each without
  // NewScreen's own first line; `ended` tells whether the call ended.
  std::vector<std::vector<std::string>> Run(const std::string& answers, bool ended = false,
                                            int reviews = 1) {
    t.host.CallerSends(answers);
    EXPECT_EQ(t.Run([&](Door& d) {
      for (int i = 0; i < reviews; ++i) WeekReview(d.Out, d.call, d.player);
    }),
              ended);
    auto screens = SentScreens(t.host.Sent());
    // Drops what was sent ahead of the first asking screen, so index 0 is that screen and index 1
    // the week shown.
    screens.erase(screens.begin());
    for (auto& s : screens) s.erase(s.begin());
    return screens;
  }
};

std::vector<std::string> AskWith(const std::string& answer) {
  std::vector<std::string> lines = kAsk;
  lines.push_back(kPrompt + answer);
  return lines;
}

// The review of week 2 of the standard log for JOHN SMITH.
std::vector<std::string> WeekTwoReview() {
  std::vector<std::string> expected = Heading(" 2");
  // One margin fits every game line, as "   Bet :1" and "   No Bet" are both nine characters long.
  const std::string in(11, ' ');
  // Picks 1 1 0 against results 1 2 0 2: the tie is right, game 4 has no pick.
  expected.push_back(in + " BEARS                at                LIONS  1*   Bet :1");
  expected.push_back(in + " JETS                 at                BILLS  2    Bet :1");
  expected.push_back(in + " RAMS                 at             SEAHAWKS  0*   Bet :0");
  expected.push_back(in + " CHIEFS               at              RAIDERS  2    No Bet");
  // Week and count are score texts, each after its own blank.
  expected.push_back(std::string(23, ' ') + "* Total Correct for Week  2 is  2");
  expected.push_back(kBarLine);
  expected.push_back("");
  expected.push_back(std::string(35, ' ') + "Hit Return");
  return expected;
}

TEST(WeekReview, ShowsTheFirstBlockBesideTheCallersOwnPicks) {
  Review r;
  auto screens = r.Run("2\r\r");
  ASSERT_EQ(screens.size(), 2u);
  EXPECT_EQ(screens[0], AskWith("2"));
  EXPECT_EQ(screens[1], WeekTwoReview());
}

// An update killed half way had already rewritten the log and the picks
// backup: the review shows them as they were before it.
TEST(WeekReview, ShowsThePoolAsBeforeAnUpdateLeftHalfDone) {
  Review r;
  LeaveHalfDoneUpdate({"KZ-ZUZU.LOG", "WEEK2.BAK"}, [] {
    // Were these new files shown, picks 2222 against results 2222 would give four right instead of
    // two.
    WriteFileAtomic("KZ-ZUZU.LOG", Block(" 2", "2222"));
    WriteFileAtomic("WEEK2.BAK", "\"JOHN SMITH\",\"2222\"\r\n");
  });
  auto screens = r.Run("2\r\r");
  ASSERT_EQ(screens.size(), 2u);
  EXPECT_EQ(screens[1], WeekTwoReview());
  EXPECT_EQ(r.dir.Read("KZ-ZUZU.JNL"), "<missing>");
}

TEST(WeekReview, WeeksAboveNineAndCallersWithoutPicks) {
  Review r;
  auto screens = r.Run("12\r\r");
  ASSERT_EQ(screens.size(), 2u);
  // The heading has a blank before 12 that the log block lacks, because the screen uses score
  // text.
  std::vector<std::string> expected = Heading(" 12");
  const std::string in(11, ' ');
  expected.push_back(in + " BEARS                at                LIONS  1    No Bet");
  expected.push_back(in + " JETS                 at                BILLS  1    No Bet");
  expected.push_back(in + " RAMS                 at             SEAHAWKS  1    No Bet");
  expected.push_back(in + " CHIEFS               at              RAIDERS  1    No Bet");
  expected.push_back(std::string(23, ' ') + "* Total Correct for Week  12 is  0");
  expected.push_back(kBarLine);
  expected.push_back("");
  expected.push_back(std::string(35, ' ') + "Hit Return");
  EXPECT_EQ(screens[1], expected);
}

// A log that ends inside the week's block: the games found, the total, and
// back to the menu.
TEST(WeekReview, ALogCutShortEndsWithItsTotal) {
  Review r;
  // One return is enough: without the end marker the review never asks for "Hit Return".
  auto screens = r.Run("7\r");
  ASSERT_EQ(screens.size(), 2u);
  std::vector<std::string> expected = Heading(" 7");
  const std::string in(11, ' ');
  expected.push_back(in + " BEARS                at                LIONS  1*   Bet :1");
  expected.push_back(in + " JETS                 at                BILLS  2    No Bet");
  expected.push_back(std::string(23, ' ') + "* Total Correct for Week  7 is  1");
  expected.push_back(kBarLine);
  EXPECT_EQ(screens[1], expected);
}

TEST(WeekReview, AnswersThatGoStraightBackToTheMenu) {
  // -4 and 0 fail the test for a positive week; 13 and 40 are not below the current week; 99999999
  // is clamped to 1000000 first. In the last case the pool is still in its start week, so nothing
  // earlier can be reviewed.
  struct Case {
    std::string answer;
    int currentWeek;
  } cases[] = {{"0", 13},  {"", 13},   {"WORD", 13},     {"-4", 13},
               {"13", 13}, {"40", 13}, {"99999999", 13}, {"1", 1}};
  for (const auto& c : cases) {
    Review r;
    r.t.door.player.currentWeek = c.currentWeek;
    auto screens = r.Run(c.answer + "\r");
    ASSERT_EQ(screens.size(), 1u) << c.answer;
    EXPECT_EQ(screens[0].size(), kAsk.size() + 1) << c.answer;
    // The asking screen pauses four times for 0.25 s, one second in all; 3 s or more would mean
    // the "Not Available" wait was taken.
    EXPECT_LT(r.t.host.ElapsedSeconds(), 3) << c.answer;
  }
}

TEST(WeekReview, AWeekBeforeTheStartIsNotAvailable) {
  Review r;
  r.t.door.call.startWeek = ReadConfigWeek("3");
  auto screens = r.Run("2\r");
  ASSERT_EQ(screens.size(), 1u);
  std::vector<std::string> expected = AskWith("2");
  // The start week is shown in its configured words, so it has no extra blank before the 3.
  expected.push_back(std::string(19, ' ') + "Zuzu Started on Week 3 Data Not Available");
  EXPECT_EQ(screens[0], expected);
  EXPECT_GE(r.t.host.ElapsedSeconds(), 3);
}

TEST(WeekReview, NoLogOrNoBlockEndsAfterTheHeading) {
  {
    Review r;
    auto screens = r.Run("5\r");  // WEEK5.BAK but no block for week 5
    ASSERT_EQ(screens.size(), 2u);
    EXPECT_EQ(screens[1], Heading(" 5"));
  }
  {
    Review r;
    // With no log the review returns before it reads the backup, leaving just the heading.
    std::remove("KZ-ZUZU.LOG");
    auto screens = r.Run("2\r");
    ASSERT_EQ(screens.size(), 2u);
    EXPECT_EQ(screens[1], Heading(" 2"));
  }
}

TEST(WeekReview, TwoReviewsInOneCallTheFirstOfAWeekNotInTheLog) {
  Review r;
  // Week 5 stops after its heading without asking for a return, so the 2 answers the second
  // review's prompt and the last return its "Hit Return".
  auto screens = r.Run("5\r2\r\r", false, 2);
  ASSERT_EQ(screens.size(), 4u);
  EXPECT_EQ(screens[1], Heading(" 5"));
  // Eight lines follow the heading: four games, the total, the bar, a blank and the prompt. The
  // total is at index 5 + 4 = 9.
  EXPECT_EQ(screens[3].size(), Heading(" 2").size() + 8);
  EXPECT_EQ(screens[3][9], std::string(23, ' ') + "* Total Correct for Week  2 is  2");
}

TEST(WeekReview, AMissingBackupEndsTheCallThroughTheErrorTrap) {
  Review r;
  // The log stays, or the review would return before reading the backup. The error FindOwnBet
  // throws is not caught in WeekReview, so it ends the call.
  std::remove("WEEK2.BAK");
  r.Run("2\r", true);
  EXPECT_NE(r.dir.Read("KZ-ZUZU.ERR"), "<missing>");
}

TEST(FindOwnBet, TheFirstRecordOfTheNameAsStored) {
  TestDir dir;
  dir.Write("WEEK3.BAK", "\"ANN\",\"12\"\r\n\"O'NEIL\",\"21\"\r\n\"ANN\",\"22\"\r\n");
  EXPECT_EQ(FindOwnBet("WEEK3.BAK", "ANN"), "12");
  EXPECT_EQ(FindOwnBet("WEEK3.BAK", SafeName("O\"NEIL")), "21");  // stored with a single quote
  EXPECT_EQ(FindOwnBet("WEEK3.BAK", "BOB"), "");
}

}  // namespace
}  // namespace kz
