#include "common/parallel_scoring.h"

#include <gtest/gtest.h>

#include <map>
#include <random>

#include "common/records.h"
#include "common/score_week.h"
#include "common/text.h"

namespace kz {
namespace {

constexpr std::string_view kResults = "1212121212121212";

WeekInput Input(const std::string& standings, const std::string& picks, bool workTexts) {
  WeekInput in;
  in.standings = standings;
  in.picks = picks;
  in.results = kResults;
  in.games = kResults.size();
  in.workTexts = workTexts;
  return in;
}

TEST(ParallelScoring, ScoresASmallWeekAsWorkedOutByHand) {
  // B and A are in the standings; C is new and plays twice; B plays twice.
  const std::string standings = PairsText({{"A", " 5"}, {"B", " 3"}});
  const std::string picks = PairsText({{"B", "1212000000000000"},    // 4
                                       {"C", "1200000000000000"},    // 2
                                       {"B", "1000000000000000"},    // 1
                                       {"A", "0000000000000000"},    // 0
                                       {"C", "1212121212121212"}});  // 16
  WeekInput in = Input(standings, picks, true);
  in.last = Played{"SYSOP's Computer!", 4};
  for (size_t workers : {1u, 2u, 3u, 7u}) {
    std::optional<ScoredWeek> s = ScoreInParallel(in, workers);
    ASSERT_TRUE(s) << workers;
    // C: 2 + 16 = 18; B: 3 + 4 + 1 = 8; A: 5 + 0; the computer new, 4.
    const char* computer = "SYSOP's Computer!";
    EXPECT_EQ(s->standings, PairsText({{"C", " 18"}, {"B", " 8"}, {"A", " 5"}, {computer, " 4"}}))
        << workers;
    EXPECT_EQ(s->work, PairsText({{"A", " 5"}, {"B", " 8"}, {"C", " 18"}, {computer, " 4"}}))
        << workers;
    // The exchange sort, played out: C 16 and B 4 trade places, B 4 then
    // moves up to second; the computer's 4 comes third, behind it.
    EXPECT_EQ(s->weekly, PairsText({{"C", " 16"},
                                    {"B", " 4"},
                                    {"SYSOP's Computer!", " 4"},
                                    {"C", " 2"},
                                    {"B", " 1"},
                                    {"A", " 0"}}))
        << workers;
    EXPECT_EQ(s->winners, (std::vector<Pair>{{"C", " 16"}})) << workers;
  }
}

TEST(ParallelScoring, ScoresAWeekOfKnownPlayersOnly) {
  // Nobody is new to the standings: they keep their length.
  const std::string standings = PairsText({{"A", " 5"}, {"B", " 3"}, {"C", " 9"}});
  const std::string picks = PairsText({{"B", "1212000000000000"},    // 4
                                       {"A", "1000000000000000"}});  // 1
  for (size_t workers : {2u, 5u}) {
    std::optional<ScoredWeek> s = ScoreInParallel(Input(standings, picks, false), workers);
    ASSERT_TRUE(s) << workers;
    // C 9 (no play), B 3 + 4, A 5 + 1.
    EXPECT_EQ(s->standings, PairsText({{"C", " 9"}, {"B", " 7"}, {"A", " 6"}})) << workers;
    EXPECT_EQ(s->weekly, PairsText({{"B", " 4"}, {"A", " 1"}})) << workers;
    EXPECT_EQ(s->winners, (std::vector<Pair>{{"B", " 4"}})) << workers;
    EXPECT_EQ(s->work, "") << workers;
    EXPECT_EQ(s->weekWork, "") << workers;
  }
}

TEST(ParallelScoring, LeavesEveryOtherFormToTheScoringOnOneThread) {
  const std::string good = PairsText({{"A", " 5"}, {"B", " 3"}});
  const std::string picks = PairsText({{"A", "1212"}, {"C", "2222"}});
  const std::string odd[] = {
      "\"A\",\" 5\"\n\"B\",\" 3\"\n",            // LF line ends
      "\"A\",5\r\n\"B\",\" 3\"\r\n",             // an unquoted total
      "\"A\",\" 5\"\r\n\r\n\"B\",\" 3\"\r\n",    // a blank line
      "\"A\",\" 5\"\r\n\"B\",\" 3\"",            // no last line end
      "\"A\",\" 5\"\r\n\"\",\" 3\"\r\n",         // an empty position
      "\"A\",\" 5\" \r\n\"B\",\" 3\"\r\n",       // a blank after the record
      "\"A\",\" 5\"\r\n\"B\",\" 3\",\"7\"\r\n",  // three items
      "\"A\"\r\n\" 5\"\r\n",                     // a record over two lines
      "\"A\",\" 5\r\n\"B\",\" 3\"\r\n",          // a quote missing
      "",                                        // nothing
  };
  for (const std::string& bytes : odd) {
    EXPECT_FALSE(ScoreInParallel(Input(bytes, picks, false), 2)) << bytes;
    EXPECT_FALSE(ScoreInParallel(Input(good, bytes, false), 2)) << bytes;
  }
  EXPECT_TRUE(ScoreInParallel(Input(good, picks, false), 2));
}

// A pool of `players` picks over `names` names, some in the standings and
// some new, with totals of every kind the files may hold.
std::pair<std::string, std::string> RandomPool(std::mt19937& random, int players, int names) {
  const char* totals[] = {
      " 5", " 12", "7.5", "-3", "x", "", " 0", "1000000000000000000000", "-1000000000000000000000",
      " 07"};
  std::uniform_int_distribution<int> name(1, names), total(0, 9), pick(0, 2), length(0, 20);
  auto someName = [&] {
    int n = name(random);
    return n % 7 == 0 ? "P, " + std::to_string(n) : "P" + std::to_string(n);
  };
  std::vector<Pair> standings, picks;
  for (int i = 0; i < names * 2 / 3; ++i) standings.push_back({someName(), totals[total(random)]});
  for (int i = 0; i < players; ++i) {
    std::string p;
    for (int g = length(random); g > 0; --g) p += static_cast<char>('0' + pick(random));
    picks.push_back({someName(), p});
  }
  return {PairsText(standings), PairsText(picks)};
}

// The texts ComputeUpdate gives for these files, by file name.
std::map<std::string, std::string> Texts(const std::string& standings, const std::string& picks,
                                         bool computer) {
  UpdateRequest r;
  r.week = 3;
  r.callerName = "SYSOP";
  for (size_t g = 0; g < kResults.size(); ++g) r.gameLines.push_back("GAME " + std::to_string(g));
  r.results = kResults;
  r.computerPicks = "1111222211112222";
  r.computerPlays = computer;
  std::map<std::string, std::string> texts;
  for (PoolWrite& w : ComputeUpdate(r, {standings, picks, PairsText({{"P1", "2"}})}))
    if (w.kind == PoolWrite::kReplace && w.name.find(".BAK") == std::string::npos)
      texts[w.name] = std::move(w.bytes);
  return texts;
}

std::string WithLfLines(const std::string& bytes) {
  std::string out;
  for (char c : bytes)
    if (c != '\r') out += c;
  return out;
}

TEST(ParallelScoring, WritesWhatTheScoringOnOneThreadWrites) {
  // Small pools, scored on one thread by the update and here on several;
  // then pools large enough that the update itself takes threads, against
  // the same pools with LF line ends, which it scores on one.
  std::mt19937 random(23);
  for (int round = 0; round < 30; ++round) {
    const bool computer = round % 2 == 1;
    auto [standings, picks] = RandomPool(random, 1 + round * 7, 3 + round * 3);
    std::map<std::string, std::string> expected = Texts(standings, picks, computer);
    WeekInput in = Input(standings, picks, true);
    if (computer) in.last = Played{kComputerName, CountCorrect("1111222211112222", kResults, 16)};
    std::optional<ScoredWeek> s = ScoreInParallel(in, static_cast<size_t>(1 + round % 5));
    ASSERT_TRUE(s) << round;
    EXPECT_EQ(s->standings, expected["KZ-ZUZU.DAT"]) << round;
    EXPECT_EQ(s->weekly, expected["WEEKLY.DAT"]) << round;
    EXPECT_EQ(s->work, expected["WORK.DAT"]) << round;
    EXPECT_EQ(s->weekWork, expected["WEEK.DAT"]) << round;
    std::vector<Pair> weekly = ParsePairs(expected["WEEKLY.DAT"]);
    weekly.resize(WeekWinnerCount(weekly));
    EXPECT_EQ(s->winners, weekly) << round;
  }
  for (int players : {60000, 90000}) {
    auto [standings, picks] = RandomPool(random, players, players * 4 / 5);
    EXPECT_EQ(Texts(standings, picks, true),
              Texts(WithLfLines(standings), WithLfLines(picks), true))
        << players;
  }
}

}  // namespace
}  // namespace kz
