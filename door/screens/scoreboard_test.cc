#include "door/screens/scoreboard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "common/config.h"
#include "common/files.h"
#include "common/pool_lock.h"
#include "common/test_crash.h"
#include "common/test_dir.h"
#include "door/call/test_call.h"
#include "door/platform/local_screen.h"
#include "door/screens/sent_screens.h"

namespace kz {
namespace {

void ShowScoreboard(Door& d) { Scoreboard(d.Out, d.call, d.player); }

const std::string kBar(40, '\xfe');
const std::string kRule = "  " + std::string(76, '\xcd');
const std::string kBlank72(72, ' ');
const std::string kBlank59(59, ' ');

// Screen lines the two screens share, after NewScreen's own first line.
const std::vector<std::string> kHeading{
    "                                  THE DE DUVI",
    std::string(20, ' ') + kBar,
    "",  // no menu comment
    kRule,
};
const std::vector<std::string> kFooting{
    kRule,
    "       THE DE DUVI is Presently on Week 5 of a TOTAL of 17 to be Played!",
    kRule,
    "                                   Hit Return",
};

std::vector<std::string> Screen(std::vector<std::string> middle) {
  std::vector<std::string> lines = kHeading;
  lines.insert(lines.end(), middle.begin(), middle.end());
  lines.insert(lines.end(), kFooting.begin(), kFooting.end());
  return lines;
}

const std::vector<std::string> kWeekTitles{
    "          LAST WEEKS WINNERS                      OVERALL WINNERS",
    kRule,
    "    NAME               CORRECT PICKS        NAME               CORRECT PICKS",
    kRule,
    "",
};
const std::vector<std::string> kWinsTitles{
    "                               TOP WEEKLY WINNERS",
    kRule,
    "                    NAME                        PERIOD WINS",
    kRule,
    "",
};

struct Board {
  TestDir dir;
  TestCall t;
  Board() {
    t.door.player.separatorBar = kBar;
    t.door.player.currentWeek = 5;
    t.door.call.totalWeeks = ReadConfigWeek("17");
  }
  // Runs the scoreboard with Return for both screens; the two screens as
  // the caller received them, without NewScreen's first line.
  std::vector<std::vector<std::string>> Run() {
    t.host.CallerSends("\r\r");
    EXPECT_FALSE(t.Run(ShowScoreboard));
    auto screens = SentScreens(t.host.Sent());
    EXPECT_EQ(screens.size(), 3u);
    screens.erase(screens.begin());
    for (auto& s : screens) {
      EXPECT_EQ(s.at(0).find_first_not_of(' '), std::string::npos);
      s.erase(s.begin());
    }
    return screens;
  }
};

std::vector<std::string> WithRows(const std::vector<std::string>& titles,
                                  std::vector<std::string> rows) {
  std::vector<std::string> middle = titles;
  middle.insert(middle.end(), rows.begin(), rows.end());
  return Screen(middle);
}

TEST(Scoreboard, BeforeTheFirstUpdateEveryRowIsBlank) {
  Board b;
  auto screens = b.Run();
  EXPECT_EQ(screens[0], WithRows(kWeekTitles, std::vector<std::string>(10, kBlank72)));
  EXPECT_EQ(screens[1], WithRows(kWinsTitles, std::vector<std::string>(10, kBlank59)));
}

TEST(Scoreboard, ColumnsAreCutPaddedAndFilledEachOnItsOwn) {
  Board b;
  b.t.door.call.menuComment = "GO BEARS";
  b.dir.Write("WEEKLY.DAT",
              "\"ABCDEFGHIJKLMNOPQRSTUVWXYZ\",\" 12\"\r\n\"BOB\",\" 7\"\r\n\"CAL\",\" 0\"\r\n");
  // A damaged record: the column stops there and the screen goes on.
  b.dir.Write("KZ-ZUZU.DAT", "\"ANN\",\" 12\"\r\n\"BOB\",\" 7\"\r\n\"HALF\"\r\n");
  std::string wins;
  for (int i = 1; i <= 11; ++i) wins += "\"P" + std::to_string(i) + "\",\" 2\"\r\n";
  b.dir.Write("WEEKLY.WIN", "\"A NAME OF TWENTY-SEVEN CHARS\",\" 12\"\r\n\"BOB\",\"1\"\r\n" + wins);
  auto screens = b.Run();

  const std::string b12(12, ' '), b19(19, ' ');
  std::vector<std::string> rows{
      "    ABCDEFGHIJKLMNOPQRSTUV"
      "    12" +
          b12 + "ANN" + b19 + "   12 ",
      "    BOB" + b19 + "    7 " + b12 + "BOB" + b19 + "   7  ",
      "    CAL" + b19 + "    0 " + b12 + std::string(28, ' '),
  };
  rows.resize(10, kBlank72);
  auto expected = WithRows(kWeekTitles, rows);
  expected[2] = "                                    GO BEARS";
  EXPECT_EQ(screens[0], expected);

  const std::string b20(20, ' '), b8(8, ' ');
  std::vector<std::string> winRows{
      b20 + "A NAME OF TWENTY-SEVEN CH" + b8 + " 12   ",
      b20 + "BOB" + std::string(22, ' ') + b8 + "1     ",
  };
  for (int i = 1; i <= 8; ++i)
    winRows.push_back(b20 + "P" + std::to_string(i) + std::string(23, ' ') + b8 + " 2    ");
  expected = WithRows(kWinsTitles, winRows);
  expected[2] = "                                    GO BEARS";
  EXPECT_EQ(screens[1], expected);
}

// Rows 1, 3, 5 ... light green, 2, 4 ... white, on the sysop's screen too.
TEST(Scoreboard, RowsAlternateGreenAndWhite) {
  Board b;
  b.dir.Write("KZ-ZUZU.DAT", "\"ANN\",\" 9\"\r\n\"BOB\",\" 7\"\r\n\"CAL\",\" 5\"\r\n");
  b.t.host.CallerSends("\r");  // the first screen only; the line then drops
  EXPECT_TRUE(b.t.Run(ShowScoreboard));
  // Screen 1 is gone; check the colours the bytes carried instead.
  std::string sent = b.t.host.Sent();
  size_t ann = sent.find("ANN"), bob = sent.find("BOB"), cal = sent.find("CAL");
  ASSERT_NE(cal, std::string::npos);
  auto colourBefore = [&](size_t at) {
    size_t esc = sent.rfind('\x1b', at);
    return sent.substr(esc, sent.find('m', esc) - esc + 1);
  };
  EXPECT_EQ(colourBefore(ann), colourBefore(cal));
  EXPECT_NE(colourBefore(ann), colourBefore(bob));
  EXPECT_EQ(colourBefore(ann), b.t.door.Out.ColourCode(Colour::kGreen));  // green
  EXPECT_EQ(colourBefore(bob), b.t.door.Out.ColourCode(Colour::kWhite));  // white
}

// A door killed in the middle of a weekly update left new weekly and overall
// lists and the winners not yet written: the scoreboard shows the lists as
// they were before it, and waits for Return without the pool's lock.
TEST(Scoreboard, ShowsThePoolAsBeforeAnUpdateLeftHalfDone) {
  Board b;
  b.dir.Write("WEEKLY.DAT", "\"ANN\",\" 9\"\r\n");
  b.dir.Write("KZ-ZUZU.DAT", "\"ANN\",\" 30\"\r\n");
  b.dir.Write("WEEKLY.WIN", "\"ANN\",\" 2\"\r\n");
  LeaveHalfDoneUpdate({"WEEKLY.DAT", "KZ-ZUZU.DAT", "WEEKLY.WIN"}, [] {
    WriteFileAtomic("WEEKLY.DAT", "\"BOB\",\" 12\"\r\n\"ANN\",\" 9\"\r\n");
    WriteFileAtomic("KZ-ZUZU.DAT", "\"BOB\",\" 40\"\r\n\"ANN\",\" 30\"\r\n");
  });
  std::vector<bool> heldWhileWaiting;
  b.t.host.onInputWait = [&] { heldWhileWaiting.push_back(HoldsPoolLock()); };
  b.t.host.CallerSends("\r");  // then waits at the second screen until the line drops
  EXPECT_TRUE(b.t.Run(ShowScoreboard));
  auto screens = SentScreens(b.t.host.Sent());
  ASSERT_EQ(screens.size(), 3u);

  const std::string b12(12, ' '), b19(19, ' ');
  std::vector<std::string> rows{"    ANN" + b19 + "    9 " + b12 + "ANN" + b19 + "   30 "};
  rows.resize(10, kBlank72);
  std::vector<std::string> expected = WithRows(kWeekTitles, rows);
  expected.insert(expected.begin(), screens[1].at(0));  // NewScreen's own first line
  EXPECT_EQ(screens[1], expected);
  std::vector<std::string> winRows{std::string(20, ' ') + "ANN" + std::string(22, ' ') +
                                   std::string(8, ' ') + " 2    "};
  winRows.resize(10, kBlank59);
  expected = WithRows(kWinsTitles, winRows);
  expected.insert(expected.begin(), screens[2].at(0));
  EXPECT_EQ(screens[2], expected);

  EXPECT_EQ(b.dir.Read("KZ-ZUZU.JNL"), "<missing>");  // put back, journal gone
  EXPECT_FALSE(heldWhileWaiting.empty());
  EXPECT_EQ(std::count(heldWhileWaiting.begin(), heldWhileWaiting.end(), true), 0);
}

}  // namespace
}  // namespace kz
