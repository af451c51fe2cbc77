/*
 * Checks parsed values and exact refusal texts against whole configuration texts given to
 * ParseLeagueConfig, and the lookup and file-mode rules against real files given to
 * ReadLeagueConfig. Two good texts, one for a board and one for a hub, are the base: nearly every
 * refusal case swaps, drops or adds one line in them, so the line numbers in the expected messages
 * depend on the order of their lines. The file tests use relative paths, so each makes its TestDir
 * before it touches a file.
 */
#include "league/league_config.h"

#include <sys/stat.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "common/test_dir.h"

namespace kz {
namespace {

// The same text stands in kBoard's `key` line and in kHub's first `member` line, so one constant
// checks both ends of the shared secret.
constexpr char kBoardKey[] = "board-secret-0123456789";

const std::string kBoard =
    "# the board's place in the league\n"
    "league = NFC-East\n"
    "address = 2:5020/200\n"
    "hub = 2:5020/100\n"
    "outbound = /var/spool/binkd/outbound\n"
    "inbound = /var/spool/binkd/inbound\n"
    "key = board-secret-0123456789\n"
    "\n"
    "ascii_bulletin = LEAGUE.ASC\n"
    "ansi_bulletin = LEAGUE.ANS\n";

const std::string kHub =
    "league = NFC-East\r\n"
    "address = 2:5020/100\r\n"
    "hub = 2:5020/100\r\n"
    "outbound = out\r\n"
    "inbound = in\r\n"
    "member = 2:5020/200 board-secret-0123456789\r\n"
    "member = 3:100/1.5   other-board-secret-xyz\r\n"
    "ascii_bulletin = bull/league.asc\r\n"
    "ansi_bulletin = bull/league.ans\r\n";

TEST(LeagueConfig, ReadsABoardAndAHub) {
  LeagueConfig b = ParseLeagueConfig(kBoard);
  EXPECT_EQ(b.league, "NFC-East");
  EXPECT_EQ(b.address, (FtnAddress{2, 5020, 200, 0}));
  EXPECT_FALSE(b.IsHub());
  EXPECT_EQ(b.outbound, "/var/spool/binkd/outbound");
  EXPECT_EQ(b.inbound, "/var/spool/binkd/inbound");
  EXPECT_EQ(b.asciiBulletin, "LEAGUE.ASC");
  EXPECT_EQ(b.ansiBulletin, "LEAGUE.ANS");
  EXPECT_EQ(b.KeyFor({2, 5020, 100, 0}), kBoardKey);
  // Another node of the hub's own net gets no key: a board trades with its hub alone.
  EXPECT_EQ(b.KeyFor({2, 5020, 300, 0}), std::nullopt);

  LeagueConfig h = ParseLeagueConfig(kHub);
  EXPECT_TRUE(h.IsHub());
  EXPECT_EQ(h.key, "");
  ASSERT_EQ(h.members.size(), 2u);
  EXPECT_EQ(h.members[1].address, (FtnAddress{3, 100, 1, 5}));
  EXPECT_EQ(h.KeyFor({2, 5020, 200, 0}), kBoardKey);
  EXPECT_EQ(h.KeyFor({3, 100, 1, 5}), "other-board-secret-xyz");
  // Only point 5 of this node is a member, so the node itself (point 0) must not be given the
  // point's key.
  EXPECT_EQ(h.KeyFor({3, 100, 1, 0}), std::nullopt);
  EXPECT_EQ(h.asciiBulletin, "bull/league.asc");
}

// Replaces the line starting with `start` in `text` by `with` ("" drops it).
std::string WithLine(const std::string& text, const std::string& start, const std::string& with) {
  // `start` must begin a line other than the first: on a miss, npos + 1 wraps to 0 and the first
  // line would be taken.
  size_t at = text.find("\n" + start) + 1;
  // One past the line's own newline, so the rest of the text begins with the following line.
  size_t end = text.find('\n', at) + 1;
  return text.substr(0, at) + (with.empty() ? "" : with + "\n") + text.substr(end);
}

// The whole message is compared, so a change of wording or of line order in the base texts shows
// here. A value that is present but bad is reported with its line; an absent one has no line to
// name. The second league name has 17 letters, one over the limit.
TEST(LeagueConfig, RefusesEveryBadOrMissingValueInOneLineNamingIt) {
  struct Case {
    std::string text;
    std::string error;
  } cases[] = {
      {WithLine(kBoard, "league", "league = NFC East"),
       "LEAGUE.CFG line 2: league: \"NFC East\" is not 1 to 16 letters, digits, - or _"},
      {WithLine(kBoard, "league", "league = ABCDEFGHIJKLMNOPQ"),
       "LEAGUE.CFG line 2: league: \"ABCDEFGHIJKLMNOPQ\" is not 1 to 16 letters, digits, - or _"},
      {WithLine(kBoard, "address", "address = 2:5020"),
       "LEAGUE.CFG line 3: address: \"2:5020\" is not an address (zone:net/node or "
       "zone:net/node.point)"},
      {WithLine(kBoard, "hub", "hub ="), "LEAGUE.CFG line 4: hub: no value"},
      {WithLine(kBoard, "outbound", ""), "LEAGUE.CFG: no outbound line"},
      {WithLine(kBoard, "key", ""), "LEAGUE.CFG: no key line"},
      {WithLine(kBoard, "key", "key = short"),
       "LEAGUE.CFG line 7: key: shorter than 16 characters"},
      {WithLine(kBoard, "key", "key = with a blank 0123456789"),
       "LEAGUE.CFG line 7: key: holds a blank or a character that is not printable ASCII"},
      {WithLine(kBoard, "inbound", "inbound /var/in"), "LEAGUE.CFG line 6: not a key = value line"},
      {WithLine(kBoard, "inbound", "inbox = /var/in"), "LEAGUE.CFG line 6: unknown key \"inbox\""},
      {kBoard + "hub = 2:5020/1\n", "LEAGUE.CFG line 11: hub: given twice (first on line 4)"},
      {kBoard + "member = 2:5020/300 another-secret-0123\n",
       "LEAGUE.CFG line 11: member: only the hub lists members"},
      {WithLine(kBoard, "ansi_bulletin", "ansi_bulletin = LEAGUE.ASC"),
       "LEAGUE.CFG line 10: ansi_bulletin: the same path as ascii_bulletin"},
      {kHub + "key = hub-secret-0123456789\r\n",
       "LEAGUE.CFG line 10: key: the hub keeps its members' keys on member lines"},
      {kHub + "member = 2:5020/200 third-secret-01234567\r\n",
       "LEAGUE.CFG line 10: member: 2:5020/200 listed twice"},
      {kHub + "member = 2:5020/100 third-secret-01234567\r\n",
       "LEAGUE.CFG line 10: member: the hub itself is not a member"},
      {kHub + "member = 2:5020/300\r\n", "LEAGUE.CFG line 10: member: not ADDRESS KEY"},
      {kHub + "member = 2:5020/300 tiny\r\n",
       "LEAGUE.CFG line 10: member: the key of 2:5020/300 shorter than 16 characters"},
      {"", "LEAGUE.CFG: no league line"},
  };
  for (const auto& c : cases) {
    try {
      ParseLeagueConfig(c.text);
      // Records the failure without leaving the loop, so the remaining cases still run.
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const LeagueError& e) {
      EXPECT_EQ(e.what(), c.error);
      EXPECT_EQ(std::string(e.what()).find('\n'), std::string::npos);
    }
  }
}

TEST(LeagueConfig, NeverShowsAKeyInARefusal) {
  // The blank spoils both lines: a key may not hold one, and a member line gets a third word. The
  // search below is for the part after the blank, which would show if a message quoted the rest of
  // the line.
  const std::string secret = "a-secret nobody-may-see";
  for (const std::string& text : {WithLine(kBoard, "key", "key = " + secret),
                                  kHub + "member = 2:5020/300 " + secret + "\r\n"}) {
    try {
      ParseLeagueConfig(text);
      ADD_FAILURE();
    } catch (const LeagueError& e) {
      EXPECT_THAT(e.what(), ::testing::Not(::testing::HasSubstr("nobody")));
    }
  }
}

// NODE1.CFG is never created: only the folder in its path decides where the league file is looked
// for. The file is written in lower case to show that the case of its name does not matter.
TEST(LeagueConfig, IsFoundBesideThePoolConfigurationAndMustBeTheOwnersAlone) {
  TestDir dir;
  EXPECT_EQ(ReadLeagueConfig("NODE1.CFG"), std::nullopt);  // no league: nothing changes
  mkdir("pool", 0755);
  dir.Write("pool/league.cfg", kBoard);
  chmod("pool/league.cfg", 0600);
  auto c = ReadLeagueConfig("pool/NODE1.CFG");
  ASSERT_TRUE(c);
  EXPECT_EQ(c->league, "NFC-East");
  // The file in pool/ must not be picked up for a pool configuration in the current directory.
  EXPECT_EQ(ReadLeagueConfig("NODE1.CFG"), std::nullopt);

  // Each mode adds a single bit to the owner's: group read, others' read, group write, others'
  // write. Any one of them is enough for a refusal.
  for (mode_t mode : {0640, 0604, 0620, 0602}) {
    chmod("pool/league.cfg", mode);
    try {
      ReadLeagueConfig("pool/NODE1.CFG");
      ADD_FAILURE() << std::oct << mode;
    } catch (const LeagueError& e) {
      EXPECT_THAT(e.what(), ::testing::HasSubstr("may be read or changed by others"));
    }
  }
  // The owner needs no write permission; a file only its owner can read is accepted.
  chmod("pool/league.cfg", 0400);
  EXPECT_TRUE(ReadLeagueConfig("pool/NODE1.CFG"));
}

TEST(LeagueConfig, RefusesADirectoryInItsPlace) {
  TestDir dir;
  // Mode 0700 gives others nothing, so the refusal comes from its being a folder and not from the
  // permission rule.
  mkdir("LEAGUE.CFG", 0700);
  EXPECT_THROW(ReadLeagueConfig("NODE1.CFG"), LeagueError);
}

}  // namespace
}  // namespace kz
