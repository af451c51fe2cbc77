/*
 * Checks the league lists' exact bytes, their reading back, and what the readers make of missing
 * or damaged files. The strict parser is expected to throw where the pool readers keep the records
 * before the damage.
 */
#include "league/league_files.h"

#include <gtest/gtest.h>

#include "common/errors.h"
#include "common/test_dir.h"

namespace kz {
namespace {

TEST(LeagueFiles, RecordsAreThreeQuotedItemsAndReadBack) {
  std::vector<LeagueEntry> entries = {{"JOHN DOE", "2:5020/100", " 48"},
                                      {"Say \"Hi\"", "2:5020/100.1", "1"}};
  std::string bytes = LeagueRecordsText(entries);
  EXPECT_EQ(bytes,
            "\"JOHN DOE\",\"2:5020/100\",\" 48\"\r\n"
            "\"Say 'Hi'\",\"2:5020/100.1\",\"1\"\r\n");
  // Double quotes in a name are written as apostrophes, so the name read back differs from the one
  // given.
  entries[1].name = "Say 'Hi'";
  EXPECT_EQ(ParseLeagueRecords(bytes), entries);
  // The record ends after two items, which the strict parser must not pass over.
  EXPECT_THROW(ParseLeagueRecords("\"A\",\"1:1/1\"\r\n"), RunTimeError);
}

TEST(LeagueFiles, ReadersStopAtADamagedRecordAndTakeAMissingFileAsEmpty) {
  TestDir dir;
  EXPECT_TRUE(ReadLeagueStandings().empty());
  EXPECT_TRUE(ReadLeagueWins().empty());
  EXPECT_FALSE(ReadLeagueWeek());
  // The third record has no text item and is dropped, while the two before it stay. The lower-case
  // file name must be found too.
  dir.Write("league.dat", "\"A\",\"1:1/1\",\" 9\"\r\n\"B\",\"1:1/2\",\" 7\"\r\n\"C\",\"1:1/3\"");
  EXPECT_EQ(ReadLeagueStandings(),
            (std::vector<LeagueEntry>{{"A", "1:1/1", " 9"}, {"B", "1:1/2", " 7"}}));
  // These records end in LF alone, which the reader takes as well as CR LF.
  dir.Write("LEAGUE.WIN", "\"B\",\"1:1/2\",\" 2\"\n\"A\",\"1:1/1\",\"1\"\n");
  EXPECT_EQ(ReadLeagueWins(),
            (std::vector<LeagueEntry>{{"B", "1:1/2", " 2"}, {"A", "1:1/1", "1"}}));
}

TEST(LeagueFiles, TheLatestWeekCountsItsWinners) {
  LeagueWeek w;
  w.week = 5;
  w.scores = {{"A", "1:1/1", " 9"}, {"B", "1:1/2", " 9"}, {"C", "1:1/1", " 7"}};
  std::string bytes = LeagueWeekText(w);
  EXPECT_EQ(
      bytes,
      " 5 \r\n\"A\",\"1:1/1\",\" 9\"\r\n\"B\",\"1:1/2\",\" 9\"\r\n\"C\",\"1:1/1\",\" 7\"\r\n");
  TestDir dir;
  dir.Write("LEAGUE.WEK", bytes);
  auto read = ReadLeagueWeek();
  ASSERT_TRUE(read);
  EXPECT_EQ(read->week, 5);
  EXPECT_EQ(read->scores, w.scores);
  // The count comes from the two leading " 9" texts; w.winners was never set and is not in the
  // bytes.
  EXPECT_EQ(read->winners, 2u);
  EXPECT_FALSE(ParseLeagueWeek(""));
  EXPECT_FALSE(ParseLeagueWeek("WEEK\r\n"));
  auto empty = ParseLeagueWeek(" 3 \r\n");
  // A week number without scores is still a week, only one without winners.
  ASSERT_TRUE(empty);
  EXPECT_EQ(empty->winners, 0u);
}

}  // namespace
}  // namespace kz
