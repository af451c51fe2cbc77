/*
 * Tests the page and the bulletins' character sets, mostly by running RunBulletin over a season
 * pool written to a temporary directory and reading back the files it leaves. HtmlText is also
 * tested directly. The steps within a test build on each other: later runs reuse the same
 * directory, so their results are compared with those of the earlier ones.
 */
#include "bulletin/html_page.h"

#include <sys/stat.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "bulletin/fake_bull_host.h"
#include "bulletin/run.h"
#include "bulletin/season_pool.h"
#include "common/files.h"

namespace kz {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

int Occurrences(const std::string& text, const std::string& what) {
  int n = 0;
  // Steps on by one character after a match, so overlapping matches would be counted too.
  for (size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1)) ++n;
  return n;
}

TEST(HtmlText, Cp437ShownAsUtf8AndHtmlsOwnCharactersEscaped) {
  struct Case {
    std::string in, out;
  } cases[] = {
      {"M\x9aLLER", "MÜLLER"},
      {"<script>alert(1)</script>", "&lt;script&gt;alert(1)&lt;/script&gt;"},
      {"A&B \"C\" 'D'", "A&amp;B &quot;C&quot; &#39;D&#39;"},
      {"\xc9\xcd\xbb\x01\x1b", "╔═╗☺←"},  // control bytes as their pictures
  };
  for (const auto& c : cases) EXPECT_EQ(HtmlText(c.in), c.out);
}

TEST(RunBulletin, TheHtmlPageIsSelfContainedAndEscapesThePoolsTexts) {
  TestDir dir;
  WriteSeasonPool(dir);
  // Puts a page in place beforehand, so that the run has to replace a file and not merely create
  // one.
  dir.Write("STANDINGS.HTML", "old page");
  FakeBullHost fake;
  // The options are the character set, here left at its default, and the page's path.
  EXPECT_EQ(RunBulletin("KZ-ZUZU.CFG", fake.host, {"", "STANDINGS.HTML"}), 0);
  std::string page = dir.Read("STANDINGS.HTML");
  EXPECT_THAT(page, HasSubstr("<meta charset=\"utf-8\">"));
  EXPECT_THAT(page, HasSubstr("name=\"viewport\""));
  EXPECT_THAT(page, HasSubstr("<h1>THE DE DUVI   ----   GO &amp; WIN</h1>"));
  EXPECT_THAT(page, HasSubstr("on Week 4 of a TOTAL of 17 to be Played!"));
  // Nothing runs and nothing is fetched: no script, no link, no source.
  EXPECT_THAT(page, Not(HasSubstr("<script")));
  EXPECT_THAT(page, Not(HasSubstr("<link")));
  EXPECT_THAT(page, Not(HasSubstr("src=")));
  EXPECT_THAT(page, Not(HasSubstr("url(")));
  // The pool has a player whose name is a script tag; it must appear, but only in escaped form.
  EXPECT_EQ(Occurrences(page, "&lt;script&gt;alert(1)&lt;/script&gt;") > 0, true);
  EXPECT_THAT(page, HasSubstr("MÜLLER"));
  // Every player in the standings, ten lines in the chart, three weeks each.
  EXPECT_EQ(Occurrences(page, "<td>D11<td>"), 2);  // standings, last week
  // One short line a row: no cell's end, no class a row does not need.
  EXPECT_THAT(page, HasSubstr("\n<tr><td>11<td>D11<td>1\n</tbody>"));
  // ANN and MÜLLER share the top count of 2, so both rows are marked, and the third row shows that
  // the marking stops there.
  EXPECT_THAT(page, HasSubstr("\n<tr class=\"winner\"><td>1<td>ANN<td>2\n"
                              "<tr class=\"winner\"><td>2<td>MÜLLER<td>2\n<tr><td>3<td>"));
  // The standings reach an eleventh row, D11, but the chart stops at kChartPlayers.
  EXPECT_EQ(Occurrences(page, "<polyline"), 10);
  // The open-ended prefix matches plain points and winners' rings alike: 10 players times 3 weeks.
  // The next check counts the rings among them.
  EXPECT_EQ(Occurrences(page, "<circle class=\"point"), 30);
  EXPECT_EQ(Occurrences(page, "<circle class=\"point winner\""), 5);
  // ANN's totals 2, 3, 5 of a top of 5.
  EXPECT_THAT(page, HasSubstr("points=\"44.0,198.4 334.0,137.6 624.0,16.0\""));
  // A tied week names its winners in one cell, joined by a comma, each escaped on its own.
  EXPECT_THAT(page, HasSubstr("<td>&lt;script&gt;alert(1)&lt;/script&gt;, MÜLLER<td>"));
  // The page replaced the old one whole; no work file is left beside it.
  for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
    EXPECT_THAT(entry.path().filename().string(), Not(HasSubstr(".new")));
}

TEST(RunBulletin, Utf8BulletinsAreTheCp437OnesConverted) {
  TestDir dir;
  WriteSeasonPool(dir);
  FakeBullHost fake;
  // Run without options first, to have the cp437 bulletins to compare with.
  RunBulletin("KZ-ZUZU.CFG", fake.host);
  std::string asc = dir.Read("KZBULL.ASC"), ans = dir.Read("KZBULL.ANS");
  EXPECT_THAT(asc, HasSubstr("\xcd\xcd\xcd"));
  RunBulletin("KZ-ZUZU.CFG", fake.host, {"utf8", ""});
  std::string uasc = dir.Read("KZBULL.ASC"), uans = dir.Read("KZBULL.ANS");
  for (const std::string* f : {&uasc, &uans}) {
    EXPECT_THAT(*f, HasSubstr("═══"));
    EXPECT_THAT(*f, HasSubstr("MÜLLER"));
    EXPECT_THAT(*f, HasSubstr("\x1b[2J\x1b[H\r\n"));  // a clear that homes the cursor
    // The rule character becomes the bytes E2 95 90 in UTF-8, so a 0xCD left over would be an
    // unconverted one.
    EXPECT_THAT(*f, Not(HasSubstr("\xcd")));
  }
  // Apart from the characters, line for line the same.
  EXPECT_EQ(SplitLines(uasc).size(), SplitLines(asc).size());
  EXPECT_EQ(SplitLines(uans).size(), SplitLines(ans).size());
  // "<missing>" is what Read gives for a file that is not there: neither run has logged an error.
  EXPECT_EQ(dir.Read("KZ-ZUZU.ERR"), "<missing>");
  // An unknown character set does not stop the run. It is noted in the error log and the bulletins
  // come out in cp437, byte for byte as in the first run.
  RunBulletin("KZ-ZUZU.CFG", fake.host, {"latin1", ""});
  EXPECT_EQ(dir.Read("KZBULL.ASC"), asc);
  EXPECT_THAT(dir.Read("KZ-ZUZU.ERR"), HasSubstr("does not know the character set latin1"));
}

TEST(RunBulletin, ALeaguePoolsPageHasTheLeaguesSection) {
  TestDir dir;
  WriteSeasonPool(dir);
  FakeBullHost fake;
  // The page before the pool joins a league, kept as the yardstick for the one made below.
  RunBulletin("KZ-ZUZU.CFG", fake.host, {"", "STANDINGS.HTML"});
  std::string alone = dir.Read("STANDINGS.HTML");
  EXPECT_THAT(alone, Not(HasSubstr("league")));

  dir.Write("LEAGUE.CFG",
            "league = West_5\naddress = 1:10/2\nhub = 1:10/1\noutbound = /o\ninbound = /i\n"
            "key = a-board-key-of-length\nascii_bulletin = L.ASC\nansi_bulletin = L.ANS\n");
  // Takes the bare file name, so the test relies on the pool's directory being the current one.
  chmod("LEAGUE.CFG", 0600);
  // Each record is name, board and count. Two players share 9 and the third has 4, which gives the
  // places 1, 1 and 3 checked below.
  dir.Write("LEAGUE.DAT", "\"ANN\",\"1:10/2\",\" 9\"\r\n\"" + std::string(kScriptName) +
                              "\",\"1:10/3\",\" 9\"\r\n\"M\x9aLLER\",\"1:10/1\",\" 4\"\r\n");
  dir.Write("LEAGUE.WIN", "\"ANN\",\"1:10/2\",\" 2\"\r\n\"M\x9aLLER\",\"1:10/1\",\"1\"\r\n");
  // This file opens with the week's number, and the week's scores follow as records.
  dir.Write("LEAGUE.WEK",
            " 3 \r\n\"ANN\",\"1:10/2\",\" 2\"\r\n\"M\x9aLLER\",\"1:10/1\",\" 1\"\r\n");
  RunBulletin("KZ-ZUZU.CFG", fake.host, {"", "STANDINGS.HTML"});
  std::string page = dir.Read("STANDINGS.HTML");
  // The pool's own page is there as before, the league's section after it.
  EXPECT_EQ(page.substr(0, alone.find("<footer>")), alone.substr(0, alone.find("<footer>")));
  size_t league = page.find("<h2 id=\"league\">The League: West_5</h2>");
  // Stops the test here, since substr would throw if the heading were not found. The comparison
  // above ends at the footer because that holds the time the page was made.
  ASSERT_NE(league, std::string::npos);
  std::string section = page.substr(league, page.find("<footer>") - league);
  // Equal totals share first place; every text escaped, the boards shown.
  EXPECT_THAT(section, HasSubstr("<tr><td class=\"n\">1</td><td class=\"name\">ANN</td>"
                                 "<td class=\"board\">1:10/2</td><td class=\"n\">9</td></tr>"
                                 "<tr><td class=\"n\">1</td><td class=\"name\">&lt;script&gt;"));
  EXPECT_THAT(section, HasSubstr("<td class=\"n\">3</td><td class=\"name\">MÜLLER</td>"));
  EXPECT_THAT(section, HasSubstr("<h3>League Week 3</h3>"));
  EXPECT_THAT(section, HasSubstr("<tr class=\"winner\"><td class=\"n\">1</td><td "
                                 "class=\"name\">ANN</td>"));
  EXPECT_THAT(section, HasSubstr("<table id=\"league-wins\">"));
  EXPECT_THAT(section, Not(HasSubstr("<script")));
  // The key stands in LEAGUE.CFG beside the league's name, which the page does show; the key must
  // not reach it.
  EXPECT_THAT(section, Not(HasSubstr("a-board-key")));
}

}  // namespace
}  // namespace kz
