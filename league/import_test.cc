/*
 * Runs whole league passes in temporary hub and board pools and checks what becomes of files laid
 * in the inbound. A test fills in a WeekFile or StandingsFile, signs it by writing its text with a
 * key, delivers it and runs the league; then it looks at the output, the pool's files and what is
 * left in the inbound. The fixture gives both sides the same schedule and key, so an unchanged
 * file is accepted and each test spoils just what it is about.
 */
#include "league/import.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "league/league_pool.h"
#include "league/standings_file.h"
#include "league/test_league.h"
#include "league/week_file.h"

namespace kz {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// Stands both on the hub's member line for the board and in the board's own config, so a file
// signed with it reads on either side.
constexpr char kKey[] = "member-key-0123456789abc";

// Hub 2:5020/100 with one member, board 2:5020/200. Each has its own pool and inbound under `dir`.
class Import : public ::testing::Test {
 protected:
  void SetUp() override {
    hub = {"hub", {2, 5020, 100, 0}, dir.path() + "/hub"};
    board = {"board", {2, 5020, 200, 0}, dir.path() + "/board"};
    SetUpBoard(hub, HubConfig(hub, {"2:5020/200 " + std::string(kKey)}), TestSchedule(3, 2));
    SetUpBoard(board, BoardConfig(board, hub, kKey), TestSchedule(3, 2));
    // Gives the hub a scored week of its own, so that the merge has ANN beside the member's CAL.
    ScoreTestWeek(hub, 1, {{"ANN", "12"}}, "12");
  }

  // A week file of the board as it would make it.
  WeekFile Week(int week, uint64_t sequence) {
    WeekFile f;
    f.league = "TEST-LEAGUE";
    f.board = board.address;
    f.week = week;
    f.sequence = sequence;
    // Taken in the hub's pool, so the digest matches what the import computes there. The week must
    // have games, as the result is dereferenced unchecked; a test that wants a week without games
    // changes `week` afterwards.
    InDir(hub.pool(), [&] { f.schedule = *ScheduleDigest(week); });
    f.results = "12";
    f.players = {{"CAL", "12"}};
    return f;
  }

  void Deliver(const std::string& name, const std::string& bytes) {
    WriteFileAtomic(hub.inbound() + "/" + name, bytes);
  }

  // "<missing>" tells a file that is not there from an empty one.
  std::string HubFile(const std::string& name) {
    auto path = FindFile(hub.pool() + "/" + name);
    return path ? ReadFile(*path) : "<missing>";
  }

  TestDir dir;
  TestBoard hub, board;
};

// Sequence 5 is held first. The signed cases carry 6, which would be new enough, so each is
// refused for its own fault; only the two sequence cases carry 4 and 5.
TEST_F(Import, RefusesAndMovesAsideWhatDoesNotFitAndSaysWhy) {
  WeekFile good = Week(1, 5);
  std::string goodText = WeekFileText(good, kKey);
  Deliver("kzl-2.5020.200.0-w1-s5.lwk", goodText);
  ASSERT_EQ(RunLeagueIn(hub).status, 0);
  ASSERT_EQ(HubFile("LEAGUE.WKS/2.5020.200.0-w1.lwk"), goodText);

  struct Case {
    const char* what;
    std::string bytes;
    std::string reason;
  };
  WeekFile otherLeague = Week(1, 6);
  otherLeague.league = "OTHER";
  WeekFile stranger = Week(1, 6);
  // Signed with a member's key, yet refused before the signature is looked at, because no key is
  // found for the address.
  stranger.board = {2, 5020, 999, 0};
  WeekFile otherGames = Week(1, 6);
  otherGames.schedule = std::string(64, '0');
  WeekFile noGames = Week(1, 6);
  noGames.week = 9;
  WeekFile older = Week(1, 4);
  older.players = {{"CAL", "11"}};
  // The players differ from the held file's; the same bytes would count as already held and not be
  // refused.
  WeekFile sameSequence = Week(1, 5);
  sameSequence.players = {{"CAL", "22"}};
  std::string damaged = WeekFileText(Week(1, 6), kKey);
  // Ten characters replaced by ten: one pick changes while the length and the signature line stay
  // as they were.
  damaged.replace(damaged.find("\"CAL\",\"12\""), 10, "\"CAL\",\"11\"");
  std::string cut = WeekFileText(Week(1, 6), kKey);
  // The start still names the board, so the cut is found by the signature check and not by the
  // "not a league week file" one.
  cut.resize(cut.size() - 30);
  const Case cases[] = {
      {"wrong key", WeekFileText(Week(1, 6), "not-the-key-0123456789"),
       "bad HMAC: wrong key or damaged"},
      {"damaged", damaged, "bad HMAC: wrong key or damaged"},
      {"cut short", cut, "bad HMAC: wrong key or damaged"},
      {"stranger", WeekFileText(stranger, kKey), "from 2:5020/999, not a member of the league"},
      {"other league", WeekFileText(otherLeague, kKey),
       "of the league \"OTHER\", not \"TEST-LEAGUE\""},
      {"other games", WeekFileText(otherGames, kKey),
       "its games of week 1 differ from the hub's NFL.TXT"},
      {"no games", WeekFileText(noGames, kKey), "week 9 has no games in NFL.TXT"},
      {"older", WeekFileText(older, kKey), "sequence 4 of week 1 is not newer than the 5 held"},
      {"same sequence", WeekFileText(sameSequence, kKey),
       "sequence 5 of week 1 is not newer than the 5 held"},
      {"no file at all", "hello\r\n", "damaged: not a league week file"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A name needs only "kzl-" and ".lwk" to be picked up; without "-s" its sequence for ordering
    // is 0.
    std::string name = "kzl-case" + std::to_string(++n) + ".lwk";
    Deliver(name, c.bytes);
    auto r = RunLeagueIn(hub);
    // A refused file does not make the run fail.
    EXPECT_EQ(r.status, 0);
    std::string line =
        "refused " + hub.inbound() + "/" + name + ": " + c.reason + "; moved to LEAGUE.BAD/" + name;
    EXPECT_THAT(r.out, HasSubstr(line + "\n"));
    // The log gets the same line as the output, with program, date and time before it. It grows
    // from case to case, hence the search for a part.
    EXPECT_THAT(HubFile("KZ-ZUZU.ERR"),
                HasSubstr("kz-league on 09-20-2024 at 03:04:05: " + line + "\r\n"));
    EXPECT_EQ(HubFile("LEAGUE.BAD/" + name), c.bytes);
    EXPECT_EQ(access((hub.inbound() + "/" + name).c_str(), F_OK), -1);
    // Checked after each case: a refusal must leave the held week as it was.
    EXPECT_EQ(HubFile("LEAGUE.WKS/2.5020.200.0-w1.lwk"), goodText);
  }
  EXPECT_THAT(HubFile("KZ-ZUZU.ERR"), Not(HasSubstr(kKey)));
}

// The repeat is compared over the whole pool, so the merge after it must leave its own files
// unchanged as well.
TEST_F(Import, AFileSeenBeforeChangesNothingAndANewerOneReplacesTheWeek) {
  std::string s5 = WeekFileText(Week(1, 5), kKey);
  Deliver("kzl-2.5020.200.0-w1-s5.lwk", s5);
  ASSERT_EQ(RunLeagueIn(hub).status, 0);
  std::map<std::string, std::string> before;
  InDir(hub.pool(), [&] { before = PoolSnapshot(); });
  Deliver("kzl-2.5020.200.0-w1-s5.lwk", s5);
  auto r = RunLeagueIn(hub);
  EXPECT_THAT(r.out, HasSubstr("already held: " + hub.inbound() + "/kzl-2.5020.200.0-w1-s5.lwk"));
  InDir(hub.pool(), [&] { EXPECT_EQ(PoolSnapshot(), before); });
  EXPECT_TRUE(FolderNames(hub.inbound()).empty());

  // Out of order: sequence 7 then 6 of the same week arrive together; the
  // 6 is taken first and the 7 replaces it.
  WeekFile s6 = Week(1, 6);
  s6.players = {{"CAL", "11"}};
  WeekFile s7 = Week(1, 7);
  s7.players = {{"CAL", "22"}};
  // The order comes from "-s7" and "-s6" in the names, not from the order of delivery.
  Deliver("kzl-2.5020.200.0-w1-s7.lwk", WeekFileText(s7, kKey));
  Deliver("kzl-2.5020.200.0-w1-s6.lwk", WeekFileText(s6, kKey));
  r = RunLeagueIn(hub);
  EXPECT_THAT(r.out, Not(HasSubstr("refused")));
  // This check tells 7 from 6: CAL's "11" and "22" each have one pick right against "12", so
  // LEAGUE.DAT would show 1 for either.
  EXPECT_EQ(HubFile("LEAGUE.WKS/2.5020.200.0-w1.lwk"), WeekFileText(s7, kKey));
  // ANN's "12" against the results "12" gives 2, CAL's "22" gives 1.
  EXPECT_EQ(HubFile("LEAGUE.DAT"),
            "\"ANN\",\"2:5020/100\",\" 2\"\r\n\"CAL\",\"2:5020/200\",\" 1\"\r\n");
}

// Run on the hub, which takes only .lwk files; so a well-named .lst stays as well, and so does a
// name ending in ".part".
TEST_F(Import, TheMailersTemporaryAndOtherFilesAreLeftAlone) {
  const std::vector<std::string> others = {"0a1b2c3d.dt", "0a1b2c3d.hr",
                                           "kzl-2.5020.200.0-w1-s1.lwk.part", "00010002.pkt",
                                           "kzl-2.5020.200.0-w1-s1.lst"};
  for (const auto& name : others) Deliver(name, "partial");
  // The name fits but it is a folder, and only plain files are listed.
  mkdir((hub.inbound() + "/kzl-folder.lwk").c_str(), 0755);
  auto r = RunLeagueIn(hub);
  EXPECT_EQ(r.status, 0);
  EXPECT_THAT(r.out, Not(HasSubstr("refused")));
  auto left = others;
  left.push_back("kzl-folder.lwk");
  std::sort(left.begin(), left.end());
  EXPECT_EQ(FolderNames(hub.inbound()), left);
  EXPECT_EQ(HubFile("KZ-ZUZU.ERR"), "<missing>");
}

// After sequence 3 is taken, four files must each fail on a different check: 2 is too old, 4 is
// for another board, 5 has a wrong key and 6 holds a record that does not read.
TEST_F(Import, ABoardTakesOnlyTheNewestStandingsMadeForIt) {
  StandingsFile f;
  f.league = "TEST-LEAGUE";
  f.hub = hub.address;
  f.to = board.address;
  f.sequence = 3;
  f.standings = {{"ANN", "2:5020/100", " 2"}};
  f.latest.week = 1;
  f.latest.scores = f.standings;
  auto deliver = [&](const std::string& name, const std::string& bytes) {
    WriteFileAtomic(board.inbound() + "/" + name, bytes);
  };
  deliver("kzl-to-2.5020.200.0-s3.lst", StandingsFileText(f, kKey));
  auto r = RunLeagueIn(board);
  EXPECT_THAT(r.out, HasSubstr("took in the league's standings (sequence 3, 1 players)"));
  auto boardFile = [&](const std::string& name) { return ReadFile(board.pool() + "/" + name); };
  EXPECT_EQ(boardFile("LEAGUE.DAT"), "\"ANN\",\"2:5020/100\",\" 2\"\r\n");
  EXPECT_EQ(boardFile("LEAGUE.WEK"), " 1 \r\n\"ANN\",\"2:5020/100\",\" 2\"\r\n");

  StandingsFile older = f;
  older.sequence = 2;
  // Empty standings, so that taking this file by mistake would show in LEAGUE.DAT below.
  older.standings = {};
  StandingsFile other = f;
  other.sequence = 4;
  other.to = {2, 5020, 300, 0};
  StandingsFile forged = f;
  // Right in everything but the key it is signed with below.
  forged.sequence = 5;
  StandingsFile odd = f;
  odd.sequence = 6;
  odd.standings = {{"ANN", "2\":5020/100", " 2"}};  // as no hub writes a board's address
  deliver("kzl-to-d-s6.lst", StandingsFileText(odd, kKey));
  deliver("kzl-to-a-s2.lst", StandingsFileText(older, kKey));
  deliver("kzl-to-b-s4.lst", StandingsFileText(other, kKey));
  deliver("kzl-to-c-s5.lst", StandingsFileText(forged, "forged-key-0123456789"));
  r = RunLeagueIn(board);
  EXPECT_THAT(r.out, HasSubstr("kzl-to-a-s2.lst: sequence 2 is not newer than the 3 taken in"));
  EXPECT_THAT(r.out, HasSubstr("kzl-to-b-s4.lst: for 2:5020/300, not this board"));
  EXPECT_THAT(r.out, HasSubstr("kzl-to-c-s5.lst: bad HMAC: wrong key or damaged"));
  EXPECT_THAT(r.out, HasSubstr("kzl-to-d-s6.lst: damaged: its standings records do not read"));
  // None of the higher sequences may have replaced the standings of sequence 3.
  EXPECT_EQ(boardFile("LEAGUE.DAT"), "\"ANN\",\"2:5020/100\",\" 2\"\r\n");
  EXPECT_EQ(FolderNames(board.pool() + "/LEAGUE.BAD"),
            (std::vector<std::string>{"kzl-to-a-s2.lst", "kzl-to-b-s4.lst", "kzl-to-c-s5.lst",
                                      "kzl-to-d-s6.lst"}));
}

}  // namespace
}  // namespace kz
