// kz-pool correct: the season scored again with a week's results replaced.
// The expected files are worked out by hand from the scoring rules, or are
// those of the same season scored right from the start.
#include "admin/correct.h"

#include <gtest/gtest.h>

#include "admin/test_admin.h"
#include "common/log_block.h"
#include "common/test_season.h"

namespace kz {
namespace {

using Snapshot = std::map<std::string, std::string>;

// Two weeks of two games. Week 1 was entered as 11 where 12 was right.
PlannedSeason TwoWeeks() {
  PlannedSeason s;
  std::vector<std::string> games{TestGameLine("A", "B"), TestGameLine("C", "D")};
  s.weeks.push_back({games, {{"ANN", "12"}, {"BOB", "11"}}, "12", "11"});
  s.weeks.push_back({games, {{"ANN", "22"}, {"BOB", "21"}}, "22", "11"});
  return s;
}

void PlayTwoWeeksWrongResults(const TestDir& dir) {
  WritePoolConfig(dir, false);
  PlannedSeason s = TwoWeeks();
  PlayWeek(s, 0, "11");
  PlayWeek(s, 1, "22");
}

TEST(Correct, ReportsThenRewritesWhatChangesOnce) {
  TestDir dir;
  PlayTwoWeeksWrongResults(dir);
  // As entered: week 1 BOB 2, ANN 1; week 2 ANN 2, BOB 1: totals BOB 3,
  // ANN 3, one week won each.
  ASSERT_EQ(dir.Read("KZ-ZUZU.DAT"), QuotedRecord("BOB", " 3") + QuotedRecord("ANN", " 3"));
  ASSERT_EQ(dir.Read("WEEKLY.WIN"), QuotedRecord("BOB", "1") + QuotedRecord("ANN", "1"));
  const Snapshot entered = PoolSnapshot();
  const std::string report =
      "week 1 results: 11 -> 12\n"
      "  ANN: total 3 -> 4, weeks won 1 -> 2\n"
      "  BOB: total 3 -> 2, weeks won 1 -> 0\n"
      "  week 1 winners: BOB -> ANN\n";

  PoolRun dry = KzPool({"--dry-run", "POOL.CFG", "correct", "1", "12"});
  EXPECT_EQ(dry.status, 0);
  EXPECT_EQ(dry.out, report + "Dry run: nothing written\n");
  EXPECT_EQ(dry.err, "");
  EXPECT_EQ(PoolSnapshot(), entered);

  PoolRun run = KzPool({"POOL.CFG", "correct", "1", "12"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, report +
                         "Corrected; rewritten: KZ-ZUZU.LOG POOL2.BAK KZ-ZUZU.DAT WEEKLY.WWW "
                         "WEEKLY.WIN\n");
  // Right: week 1 ANN 2, BOB 1; week 2 ANN 2, BOB 1.
  EXPECT_EQ(dir.Read("POOL2.BAK"), QuotedRecord("ANN", " 2") + QuotedRecord("BOB", " 1"));
  EXPECT_EQ(dir.Read("KZ-ZUZU.DAT"), QuotedRecord("ANN", " 4") + QuotedRecord("BOB", " 2"));
  EXPECT_EQ(dir.Read("WEEKLY.DAT"), QuotedRecord("ANN", " 2") + QuotedRecord("BOB", " 1"));
  EXPECT_EQ(dir.Read("WEEKLY.WIN"), QuotedRecord("ANN", " 2"));
  EXPECT_EQ(dir.Read("WEEKLY.WWW"), QuotedRecord("ANN", "1"));
  // The first block's result lines in place, the record at the end.
  std::string log = entered.at("KZ-ZUZU.LOG");
  size_t line = log.find(TestGameLine("C", "D") + "  1");
  ASSERT_NE(line, std::string::npos);
  log[line + TestGameLine("C", "D").size() + 2] = '2';
  EXPECT_EQ(dir.Read("KZ-ZUZU.LOG"),
            log +
                "Fred C Smith Correcting Zuzu on 10-02-2024 21:30:15  results of week 1 "
                "were 11, now 12\r\n");
  const Snapshot corrected = PoolSnapshot();
  for (const auto& [name, bytes] : entered) {
    if (name != "KZ-ZUZU.LOG" && name != "POOL2.BAK" && name != "KZ-ZUZU.DAT" &&
        name != "WEEKLY.WWW" && name != "WEEKLY.WIN") {
      EXPECT_EQ(corrected.at(name), bytes) << name;
    }
  }

  PoolRun again = KzPool({"POOL.CFG", "correct", "1", "12"});
  EXPECT_EQ(again.status, 0);
  EXPECT_EQ(again.out, "Nothing to change: week 1's results are 12 and every file agrees\n");
  EXPECT_EQ(PoolSnapshot(), corrected);
}

// After a remove, the week its caller won alone has no winner on file; a
// correction of another week credits that week's next best, and both the
// report and show say which week that is.
TEST(Correct, AfterARemoveEveryWeekWhoseWinnersChangeIsNamed) {
  TestDir dir;
  WritePoolConfig(dir, false);
  PlannedSeason s;
  std::vector<std::string> games{TestGameLine("A", "B"), TestGameLine("C", "D")};
  // Week 1, results 12: XAV 2 alone, ANN 1, BOB 1.
  s.weeks.push_back({games, {{"XAV", "12"}, {"ANN", "11"}, {"BOB", "22"}}, "12", "11"});
  // Week 2 entered 11 (ANN 2, XAV 1, BOB 0); right is 22 (BOB 2, XAV 1, ANN 0).
  s.weeks.push_back({games, {{"ANN", "11"}, {"BOB", "22"}, {"XAV", "12"}}, "22", "11"});
  PlayWeek(s, 0, "12");
  PlayWeek(s, 1, "11");
  ASSERT_EQ(KzPool({"POOL.CFG", "remove", "XAV"}).status, 0);
  ASSERT_EQ(dir.Read("WEEKLY.WIN"), QuotedRecord("ANN", "1"));

  // On file week 1 has no winner: show says so rather than crediting two.
  PoolRun shown = KzPool({"POOL.CFG", "show", "1"});
  EXPECT_EQ(shown.status, 0) << shown.err;
  EXPECT_NE(shown.out.find("Winners: none in WEEKLY.WIN (the best now: ANN, BOB with 1 correct; "
                           "a correction credits them)\n"),
            std::string::npos)
      << shown.out;
  EXPECT_NE(KzPool({"POOL.CFG", "show", "2"}).out.find("Winners: ANN with 2 correct\n"),
            std::string::npos);

  // Totals as on file: ANN 1 + 2 = 3, BOB 1 + 0 = 1; after: ANN 1, BOB 3.
  PoolRun run = KzPool({"POOL.CFG", "correct", "2", "22"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out.substr(0, run.out.find("Corrected")),
            "week 2 results: 11 -> 22\n"
            "  BOB: total 1 -> 3, weeks won 0 -> 2\n"
            "  ANN: total 3 -> 1\n"
            "  week 1 winners: none -> ANN, BOB\n"
            "  week 2 winners: ANN -> BOB\n");
  EXPECT_NE(KzPool({"POOL.CFG", "show", "1"}).out.find("Winners: ANN, BOB with 1 correct\n"),
            std::string::npos);
}

// A season entered wrong in one week and then corrected ends with the
// files of the same season scored right from the start; only the log
// differs, by the correction's record.
TEST(Correct, TheFirstAMiddleAndTheLastWeekEndAsIfEnteredRight) {
  for (unsigned seed : {11u, 12u}) {
    PlannedSeason s = RandomSeason(seed, 5, seed % 2 ? 1 : 3);
    s.computerPlays = true;
    Snapshot right;
    {
      TestDir dir;
      WritePoolConfig(dir, true, s.first);
      PlaySeason(s);
      right = PoolSnapshot();
    }
    for (size_t k : {size_t{0}, size_t{2}, size_t{4}}) {
      TestDir dir;
      WritePoolConfig(dir, true, s.first);
      for (size_t i = 0; i < s.weeks.size(); ++i)
        PlayWeek(s, i, i == k ? WrongResults(s.weeks[i].results) : s.weeks[i].results);
      const std::string week = std::to_string(s.first + k);
      PoolRun run = KzPool({"POOL.CFG", "correct", week, s.weeks[k].results});
      ASSERT_EQ(run.status, 0) << run.err;
      Snapshot now = PoolSnapshot();
      std::string log = now["KZ-ZUZU.LOG"];
      size_t record = log.rfind(
          "Fred C Smith Correcting Zuzu on 10-02-2024 21:30:15  results of week " + week +
          " were " + WrongResults(s.weeks[k].results) + ", now " + s.weeks[k].results + "\r\n");
      ASSERT_NE(record, std::string::npos) << log;
      EXPECT_EQ(log.find("*WEEK*", record), std::string::npos);
      now["KZ-ZUZU.LOG"] = log.substr(0, record);
      for (const auto& [name, bytes] : right)
        EXPECT_EQ(now[name], bytes) << "seed " << seed << ", week " << week << ": " << name;
      EXPECT_EQ(now.size(), right.size());
    }
  }
}

}  // namespace
}  // namespace kz
