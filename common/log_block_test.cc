#include "common/log_block.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "common/files.h"
#include "common/test_dir.h"

namespace kz {
namespace {

using ::testing::ElementsAre;
using ::testing::Optional;

const char* const kHeader2 = "JOHN SMITH Updating Zuzu on 09-12-1994 23:10:05  *WEEK*= 2";

TEST(LogBlock, AppendedBlocksFollowOneAnother) {
  TestDir dir;
  AppendLogBlock(kHeader2, {"game one  1", "game two  0"});
  AppendLogBlock("MARY Updating Zuzu on 09-19-1994 22:00:00  *WEEK*= 3", {"game  2"});
  EXPECT_EQ(dir.Read("KZ-ZUZU.LOG"),
            std::string(kHeader2) +
                "\r\n\r\ngame one  1\r\ngame two  0\r\n*END*\r\n"
                "MARY Updating Zuzu on 09-19-1994 22:00:00  *WEEK*= 3\r\n\r\ngame  2\r\n*END*\r\n");
}

TEST(LogBlock, HeaderWeekIsItsLastTwoCharacters) {
  struct Case {
    const char* line;
    int week;
  } cases[] = {{kHeader2, 2},
               {"X Updating Zuzu on 09-12-1994 23:10:05  *WEEK*= 7", 7},
               {"X Updating Zuzu on 09-12-1994 23:10:05  *WEEK*= 12", 12},
               {"X  *WEEK*= 123", 23},  // weeks past 99 cannot be told apart
               {"7", 7},
               {"", 0}};
  for (const auto& c : cases) EXPECT_EQ(LogHeaderWeek(c.line), c.week) << c.line;
}

TEST(LogBlock, FindsTheFirstBlockOfAWeek) {
  std::vector<std::string>
      log{"A  *WEEK*= 2",  "",      "first try  1", "*END*", "B  *WEEK*= 12", "",
          "other week  2", "*END*", "C  *WEEK*= 2", "",      "second try  2", "*END*",
          "D  *WEEK*= 4",  "",      "cut short  0"};  // an update that never finished
  EXPECT_THAT(FindLogBlock(log, 2), Optional(ElementsAre("first try  1")));
  EXPECT_THAT(FindLogBlock(log, 12), Optional(ElementsAre("other week  2")));
  EXPECT_THAT(FindLogBlock(log, 4), Optional(ElementsAre("cut short  0")));
  EXPECT_EQ(FindLogBlock(log, 3), std::nullopt);
  EXPECT_EQ(FindLogBlock(log, 1), std::nullopt);  // "12" is not week 1
  EXPECT_EQ(FindLogBlock({}, 2), std::nullopt);
}

// Only the first block of the week changes, and in it only the last
// character of each game line; a second block of the week, other weeks and
// the line ends stay as they were.
TEST(LogBlock, WithBlockResultsRewritesTheFirstBlockOnly) {
  const std::string week3 = "MARY Updating Zuzu on 09-19-1994 22:00:00  *WEEK*= 3\r\n\r\n";
  const std::string log = LogBlockText(kHeader2, {"game one  1", "game two  0"}) + week3 +
                          "game  2\r\n*END*\r\n" +
                          LogBlockText(kHeader2, {"game one  2", "game two  2"});
  EXPECT_EQ(WithBlockResults(log, 2, "21"),
            LogBlockText(kHeader2, {"game one  2", "game two  1"}) + week3 +
                "game  2\r\n*END*\r\n" + LogBlockText(kHeader2, {"game one  2", "game two  2"}));
  EXPECT_EQ(WithBlockResults(log, 3, "0"),
            LogBlockText(kHeader2, {"game one  1", "game two  0"}) + week3 +
                "game  0\r\n*END*\r\n" + LogBlockText(kHeader2, {"game one  2", "game two  2"}));
  EXPECT_EQ(WithBlockResults(log, 4, "1"), std::nullopt);
  // Lines ended by LF alone keep their ends too.
  EXPECT_EQ(WithBlockResults("X  *WEEK*= 2\n\ng  1\n*END*\n", 2, "0"),
            "X  *WEEK*= 2\n\ng  0\n*END*\n");
}

}  // namespace
}  // namespace kz
