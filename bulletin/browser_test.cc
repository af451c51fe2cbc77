// The standings page in a real browser: headless Chromium loads the page
// kz-bull wrote, and its rendered document is checked.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "bulletin/season_pool.h"
#include "common/files.h"

namespace kz {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

bool HaveChromium() { return std::system("command -v chromium >/dev/null 2>&1") == 0; }

// The texts of the cells of column `column` (from 1) of the rows inside
// the element with id `id`, as the browser's document holds them.
std::vector<std::string> Cells(const std::string& dom, const std::string& id, int column) {
  std::vector<std::string> out;
  size_t start = dom.find("id=\"" + id + "\"");
  size_t end = dom.find("</table>", start);
  size_t body = dom.find("<tbody>", start);
  for (size_t row = dom.find("<tr", body); row < end; row = dom.find("<tr", row + 1)) {
    size_t cell = row;
    for (int c = 0; c < column; ++c) cell = dom.find("<td>", cell + 1);
    size_t from = cell + 4;
    out.push_back(dom.substr(from, dom.find("</td>", from) - from));
  }
  return out;
}

int Occurrences(const std::string& text, const std::string& what) {
  int n = 0;
  for (size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1)) ++n;
  return n;
}

TEST(StandingsPageInChromium, RowsInOrderChartDrawnScriptNameShownAsText) {
  if (!HaveChromium())
    GTEST_SKIP() << "chromium is not installed (tools/test-deps installs it as root)";
  TestDir dir;
  WriteSeasonPool(dir);
  std::string run = "cd '" + dir.path() + "' && " + KZ_BULL_EXE +
                    " --html standings.html KZ-ZUZU.CFG >screen.out 2>&1";
  ASSERT_EQ(std::system(run.c_str()), 0);
  std::string chrome = "cd '" + dir.path() +
                       "' && chromium --headless --no-sandbox --disable-gpu "
                       "--user-data-dir=profile --dump-dom file://" +
                       dir.path() + "/standings.html >dom.html 2>chromium.err";
  ASSERT_EQ(std::system(chrome.c_str()), 0) << dir.Read("chromium.err");
  std::string dom = dir.Read("dom.html");
  ASSERT_THAT(dom, HasSubstr("id=\"standings\""));

  EXPECT_THAT(Cells(dom, "standings", 2),
              ElementsAre("ANN", "&lt;script&gt;alert(1)&lt;/script&gt;", "MÜLLER", "D4", "D5",
                          "D6", "D7", "D8", "D9", "D10", "D11"));
  EXPECT_THAT(Cells(dom, "last-week", 2),
              ElementsAre("ANN", "MÜLLER", "&lt;script&gt;alert(1)&lt;/script&gt;", "D4", "D5",
                          "D6", "D7", "D8", "D9", "D10", "D11"));
  // The name is text: the document holds no script element at all.
  EXPECT_THAT(dom, Not(HasSubstr("<script")));
  // Ten lines of three points, the five wins among them marked.
  EXPECT_EQ(Occurrences(dom, "<polyline class=\"line\""), 10);
  EXPECT_EQ(Occurrences(dom, "<circle class=\"point"), 30);
  EXPECT_EQ(Occurrences(dom, "<circle class=\"point winner\""), 5);
  EXPECT_THAT(dom, HasSubstr("points=\"44.0,198.4 334.0,137.6 624.0,16.0\""));
  EXPECT_THAT(dom, HasSubstr("<title>ANN: won week 3</title>"));
  EXPECT_THAT(dom, Not(HasSubstr("<title>D11")));  // the eleventh is not drawn
}

}  // namespace
}  // namespace kz
