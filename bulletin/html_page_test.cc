#include "bulletin/html_page.h"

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
  dir.Write("STANDINGS.HTML", "old page");
  FakeBullHost fake;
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
  EXPECT_EQ(Occurrences(page, "&lt;script&gt;alert(1)&lt;/script&gt;") > 0, true);
  EXPECT_THAT(page, HasSubstr("MÜLLER"));
  // Every player in the standings, ten lines in the chart, three weeks each.
  EXPECT_EQ(Occurrences(page, "<td class=\"name\">D11</td>"), 2);  // standings, last week
  EXPECT_EQ(Occurrences(page, "<polyline"), 10);
  EXPECT_EQ(Occurrences(page, "<circle class=\"point"), 30);
  EXPECT_EQ(Occurrences(page, "<circle class=\"point winner\""), 5);
  // ANN's totals 2, 3, 5 of a top of 5.
  EXPECT_THAT(page, HasSubstr("points=\"44.0,198.4 334.0,137.6 624.0,16.0\""));
  EXPECT_THAT(page, HasSubstr("<td>&lt;script&gt;alert(1)&lt;/script&gt;, MÜLLER</td>"));
  // The page replaced the old one whole; no work file is left beside it.
  for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
    EXPECT_THAT(entry.path().filename().string(), Not(HasSubstr(".new")));
}

TEST(RunBulletin, Utf8BulletinsAreTheCp437OnesConverted) {
  TestDir dir;
  WriteSeasonPool(dir);
  FakeBullHost fake;
  RunBulletin("KZ-ZUZU.CFG", fake.host);
  std::string asc = dir.Read("KZBULL.ASC"), ans = dir.Read("KZBULL.ANS");
  EXPECT_THAT(asc, HasSubstr("\xcd\xcd\xcd"));
  RunBulletin("KZ-ZUZU.CFG", fake.host, {"utf8", ""});
  std::string uasc = dir.Read("KZBULL.ASC"), uans = dir.Read("KZBULL.ANS");
  for (const std::string* f : {&uasc, &uans}) {
    EXPECT_THAT(*f, HasSubstr("═══"));
    EXPECT_THAT(*f, HasSubstr("MÜLLER"));
    EXPECT_THAT(*f, HasSubstr("\x1b[2J\x1b[H\r\n"));  // a clear that homes the cursor
    EXPECT_THAT(*f, Not(HasSubstr("\xcd")));
  }
  // Apart from the characters, line for line the same.
  EXPECT_EQ(SplitLines(uasc).size(), SplitLines(asc).size());
  EXPECT_EQ(SplitLines(uans).size(), SplitLines(ans).size());
  EXPECT_EQ(dir.Read("KZ-ZUZU.ERR"), "<missing>");
  RunBulletin("KZ-ZUZU.CFG", fake.host, {"latin1", ""});
  EXPECT_EQ(dir.Read("KZBULL.ASC"), asc);
  EXPECT_THAT(dir.Read("KZ-ZUZU.ERR"), HasSubstr("does not know the character set latin1"));
}

}  // namespace
}  // namespace kz
