// A season of a small pool played through whole calls of the door: picks,
// results entered and confirmed, every pool file checked after each update.
// The expected files are worked out by hand from the scoring rules.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <vector>

#include "common/config.h"
#include "common/schedule_file.h"
#include "common/season_replay.h"
#include "common/sort_by_score.h"
#include "common/test_dir.h"
#include "common/test_records.h"
#include "door/call/startup.h"
#include "door/call/test_door_sys.h"
#include "door/platform/fake_host.h"
#include "door/run_call.h"

namespace kz {
namespace {

const std::string kComp = "SYSOP's Computer!";

std::string Config(const std::string& computerPlays) {
  const std::string lines[13] = {"FOSSIL", "DOOR.SYS",    "Fred C Smith", "The Den",  "B.TXT",
                                 "B.ANS",  "1",           "17",           "JANE DOE", "TUESDAY",
                                 "SUNDAY", computerPlays, "COMMENT"};
  std::string s;
  for (const auto& l : lines) s += l + "\r\n";
  return s;
}

// A game line of the log: 15 blanks, the visitor in 20, " at ", the home
// team right-aligned in 20, two blanks, the result.
std::string LogGame(std::string visitor, const std::string& home, char result) {
  visitor.resize(20, ' ');
  return std::string(15, ' ') + visitor + " at " + std::string(20 - home.size(), ' ') + home +
         "  " + result + "\r\n";
}

struct Season {
  TestDir dir;

  Season() {
    std::string nfl;
    for (const char* r : {"1", "Miami at Buffalo", "Chicago at Detroit", "Denver at Seattle", "2",
                          "Dallas at Houston", "Tampa at Atlanta", "3", "Green Bay at Chicago",
                          "New York at Boston", "Denver at Kansas City"})
      nfl += ScheduleRecordBytes(r);
    dir.Write("NFL.TXT", nfl);
    dir.Write("KZ.ANS", "WELCOME\r\n");
    dir.Write("POOL.CFG", Config("NO"));
  }

  // One whole call by `caller` on the Wednesday of pool week `week`, noon.
  std::string Call(const std::string& caller, int week, const std::string& bytes) {
    dir.Write("DOOR.SYS", DoorSysBytes(caller));
    FakeHost host({2024, 9, 4 + 7 * week, 12, 0, 0});
    host.CallerSends("\r" + bytes);  // Return after the intro
    EXPECT_EQ(RunCall(host, {"POOL.CFG"}), 0);
    EXPECT_EQ(dir.Read("KZ-ZUZU.ERR"), "<missing>") << caller;
    return host.Sent();
  }

  void Picks(const std::string& caller, int week, const std::string& picks) {
    std::string bytes = "T\r";
    for (char p : picks) bytes += std::string(1, p) + "\r";
    Call(caller, week, bytes + "C\rE\r");
  }

  // The daily maintenance has found the week over.
  void Due(int week) { dir.Write("WEEK.NOW", std::to_string(week) + "\r\nCOMMENT\r\n 7 \r\n"); }

  // JANE DOE, the trusted caller, enters the week's results on the
  // Wednesday after it.
  std::string Results(int week, const std::string& results) {
    std::string bytes = "Y\rYES\r";
    for (char r : results) bytes += std::string(1, r) + "\r";
    return Call("JANE DOE", week + 1, bytes + "C\rE\r");
  }

  std::set<std::string> Files() const {
    std::set<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
      std::string n = e.path().filename().string();
      if (n != "KZ-ZUZU.LCK" && n != "NFL.TXT" && n != "KZ.ANS" && n != "POOL.CFG" &&
          n != "DOOR.SYS")
        names.insert(n);
    }
    return names;
  }
};

// The block of the week's update: the header (its time of day depends on
// the call's pauses, so it is checked to the minute), then the games.
void ExpectLogBlock(const std::string& log, size_t& at, const std::string& date,
                    const std::string& week, const std::string& games) {
  std::string head = "JANE DOE Updating Zuzu on " + date + " 12:0";
  ASSERT_EQ(log.compare(at, head.size(), head), 0) << log.substr(at);
  at = log.find("\r\n", at);
  ASSERT_NE(at, std::string::npos);
  std::string tail = "  *WEEK*=" + week;
  EXPECT_EQ(log.compare(at - tail.size(), tail.size(), tail), 0);
  std::string body = "\r\n\r\n" + games + "*END*\r\n";
  EXPECT_EQ(log.compare(at, body.size(), body), 0) << log.substr(at);
  at += body.size();
}

TEST(Season, ThreeWeeksThroughTheDoor) {
  Season s;
  size_t logAt = 0;

  // Week 1. The first call creates the week (a Wednesday: day 2 after the
  // Tuesday opening).
  s.Picks("ANN", 1, "120");
  EXPECT_EQ(s.dir.Read("WEEK.NOW"), " 1 \r\nCOMMENT\r\n 2 \r\n");
  s.Picks("BOB", 1, "120");
  s.Picks("CAL", 1, "222");
  EXPECT_EQ(s.dir.Read("WEEK1.DAT"), Records({{"ANN", "120"}, {"BOB", "120"}, {"CAL", "222"}}));
  s.Due(1);
  s.Results(1, "120");
  // ANN 3, BOB 3, CAL 1: a new pool takes the players in file order.
  EXPECT_EQ(s.dir.Read("KZ-ZUZU.DAT"), Records({{"ANN", " 3"}, {"BOB", " 3"}, {"CAL", " 1"}}));
  EXPECT_EQ(s.dir.Read("WEEKLY.DAT"), Records({{"ANN", " 3"}, {"BOB", " 3"}, {"CAL", " 1"}}));
  EXPECT_EQ(s.dir.Read("WEEKLY.WIN"), Records({{"ANN", "1"}, {"BOB", "1"}}));
  EXPECT_EQ(s.dir.Read("WEEK1.BAK"), Records({{"ANN", "120"}, {"BOB", "120"}, {"CAL", "222"}}));
  std::string log = s.dir.Read("KZ-ZUZU.LOG");
  ExpectLogBlock(log, logAt, "09-18-2024", " 1",
                 LogGame("Miami", "Buffalo", '1') + LogGame("Chicago", "Detroit", '2') +
                     LogGame("Denver", "Seattle", '0'));
  EXPECT_EQ(logAt, log.size());
  EXPECT_EQ(s.dir.Read("WEEK.NOW"), " 2 \r\nUSER UPDATED\r\n 1 \r\n");
  EXPECT_EQ(s.Files(),
            (std::set<std::string>{"KZ-ZUZU.DAT", "WEEKLY.DAT", "WEEKLY.WIN", "WEEK1.BAK",
                                   "KZ-ZUZU.LOG", "WEEK.NOW", "WEEK2.DAT"}));

  // Week 2, the computer plays. CAL skips the week, DEE is new. Both
  // games end in ties, so the computer (1s and 2s only) scores nothing.
  s.dir.Write("POOL.CFG", Config("yes"));
  s.Picks("BOB", 2, "20");
  s.Picks("DEE", 2, "00");
  s.Picks("ANN", 2, "12");
  s.Due(2);
  s.Results(2, "00");
  EXPECT_EQ(s.dir.Read("POOL2.BAK"), Records({{"ANN", " 3"}, {"BOB", " 3"}, {"CAL", " 1"}}));
  // BOB 4, ANN 3, CAL 1 kept, DEE 2 and the computer 0 appended, then sorted.
  EXPECT_EQ(s.dir.Read("KZ-ZUZU.DAT"),
            Records({{"BOB", " 4"}, {"ANN", " 3"}, {"DEE", " 2"}, {"CAL", " 1"}, {kComp, " 0"}}));
  EXPECT_EQ(s.dir.Read("WEEKLY.DAT"),
            Records({{"DEE", " 2"}, {"BOB", " 1"}, {"ANN", " 0"}, {kComp, " 0"}}));
  EXPECT_EQ(s.dir.Read("WEEKLY.WIN"), Records({{"ANN", "1"}, {"BOB", "1"}, {"DEE", "1"}}));
  EXPECT_EQ(s.dir.Read("WEEKLY.WWW"), Records({{"ANN", "1"}, {"BOB", "1"}}));
  std::string bak = s.dir.Read("WEEK2.BAK");
  std::string players = Records({{"BOB", "20"}, {"DEE", "00"}, {"ANN", "12"}});
  ASSERT_EQ(bak.compare(0, players.size(), players), 0);
  std::string computer = bak.substr(players.size());
  ASSERT_EQ(computer.size(), kComp.size() + 9);
  EXPECT_EQ(computer.substr(0, kComp.size() + 4), "\"" + kComp + "\",\"");
  for (char c : computer.substr(kComp.size() + 4, 2)) EXPECT_TRUE(c == '1' || c == '2');
  log = s.dir.Read("KZ-ZUZU.LOG");
  ExpectLogBlock(log, logAt, "09-25-2024", " 2",
                 LogGame("Dallas", "Houston", '0') + LogGame("Tampa", "Atlanta", '0'));
  EXPECT_EQ(s.dir.Read("WEEK.NOW"), " 3 \r\nUSER UPDATED\r\n 1 \r\n");

  // Week 3, the computer sits out but stays in the standings. DEE wins a
  // second week: " 2", sorted ahead of the one-win players.
  s.dir.Write("POOL.CFG", Config("NO"));
  s.Picks("CAL", 3, "111");
  s.Picks("ANN", 3, "222");
  s.Picks("DEE", 3, "112");
  s.Picks("BOB", 3, "111");
  s.Due(3);
  s.Results(3, "112");
  EXPECT_EQ(s.dir.Read("KZ-ZUZU.DAT"),
            Records({{"BOB", " 6"}, {"DEE", " 5"}, {"ANN", " 4"}, {"CAL", " 3"}, {kComp, " 0"}}));
  EXPECT_EQ(s.dir.Read("WEEKLY.DAT"),
            Records({{"DEE", " 3"}, {"CAL", " 2"}, {"BOB", " 2"}, {"ANN", " 1"}}));
  EXPECT_EQ(s.dir.Read("WEEKLY.WIN"), Records({{"DEE", " 2"}, {"BOB", "1"}, {"ANN", "1"}}));
  EXPECT_EQ(s.dir.Read("WEEKLY.WWW"), Records({{"ANN", "1"}, {"BOB", "1"}, {"DEE", "1"}}));
  EXPECT_EQ(s.dir.Read("POOL3.BAK"),
            Records({{"BOB", " 4"}, {"ANN", " 3"}, {"DEE", " 2"}, {"CAL", " 1"}, {kComp, " 0"}}));
  EXPECT_EQ(s.dir.Read("WEEK3.BAK"),
            Records({{"CAL", "111"}, {"ANN", "222"}, {"DEE", "112"}, {"BOB", "111"}}));
  EXPECT_EQ(s.dir.Read("WEEK.NOW"), " 4 \r\nUSER UPDATED\r\n 1 \r\n");
  EXPECT_EQ(s.Files(),
            (std::set<std::string>{"KZ-ZUZU.DAT", "WEEKLY.DAT", "WEEKLY.WIN", "WEEKLY.WWW",
                                   "KZ-ZUZU.LOG", "WEEK.NOW", "WEEK1.BAK", "WEEK2.BAK", "WEEK3.BAK",
                                   "POOL2.BAK", "POOL3.BAK", "WEEK4.DAT"}));
  // Played again from the backups and the log, the season ends as the door
  // left it.
  std::vector<ReplayWeek> replay = ReplaySeason(s.dir.path(), 1, 17);
  ASSERT_EQ(replay.size(), 3u);
  std::vector<Pair> totals = replay.back().totals;
  SortByScore(totals);
  EXPECT_EQ(PairsText(totals), s.dir.Read("KZ-ZUZU.DAT"));
  EXPECT_EQ(PairsText(replay.back().scores), s.dir.Read("WEEKLY.DAT"));

  // ANN looks at the scoreboard and reviews week 2.
  std::string sent = s.Call("ANN", 4, "S\r\r\rR\r2\r\rE\r");
  const std::string b12(12, ' ');
  EXPECT_NE(sent.find("    DEE" + std::string(19, ' ') + "    3 " + b12 + "BOB" +
                      std::string(19, ' ') + "   6  "),
            std::string::npos);
  EXPECT_NE(sent.find(std::string(20, ' ') + "DEE" + std::string(22 + 8, ' ') + " 2    "),
            std::string::npos);
  EXPECT_NE(sent.find(std::string(11, ' ') + " Dallas               at              "
                                             "Houston  0    Bet :1"),
            std::string::npos);
  EXPECT_NE(sent.find("* Total Correct for Week  2 is  0"), std::string::npos);

  // The schedule has no week 4: the season is over and nothing changes.
  std::string before = s.dir.Read("KZ-ZUZU.DAT") + s.dir.Read("KZ-ZUZU.LOG");
  s.Due(4);
  sent = s.Results(4, "");
  EXPECT_NE(sent.find("SEASON HAS CONCLUDED !!"), std::string::npos);
  EXPECT_EQ(s.dir.Read("KZ-ZUZU.DAT") + s.dir.Read("KZ-ZUZU.LOG"), before);
  EXPECT_EQ(s.dir.Read("WEEK.NOW"), "4\r\nCOMMENT\r\n 7 \r\n");
}

}  // namespace
}  // namespace kz
