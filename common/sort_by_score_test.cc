#include "common/sort_by_score.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <random>

#include "common/test_dir.h"
#include "common/test_no_threads.h"
#include "common/text.h"

namespace kz {
namespace {

std::vector<std::string> Names(const std::vector<Pair>& pairs) {
  std::vector<std::string> names;
  for (const auto& p : pairs) names.push_back(p.name);
  return names;
}

TEST(SortByScore, EqualScoresTakeTheOrderOfTheExchanges) {
  struct Case {
    std::vector<Pair> in;
    std::vector<std::string> order;
  } cases[] = {
      {{{"A", " 1"}, {"B", " 2"}, {"C", " 2"}, {"D", " 3"}}, {"D", "C", "B", "A"}},
      {{{"A", " 3"}, {"B", " 3"}, {"C", " 3"}}, {"A", "B", "C"}},
      // E goes first by exchange with A; C then changes place with D and
      // with A in turn, which leaves D ahead of A.
      {{{"A", " 6"}, {"B", " 6"}, {"C", " 2"}, {"D", " 6"}, {"E", " 10"}},
       {"E", "B", "D", "A", "C"}},
      // Numeric values, not texts: " 12" beats " 9", "" is 0, "1" equals " 1".
      {{{"A", " 9"}, {"B", " 12"}, {"C", ""}, {"D", "1"}, {"E", " 1"}}, {"B", "A", "D", "E", "C"}},
      {{}, {}},
      {{{"ONLY", " 0"}}, {"ONLY"}},
  };
  for (auto& c : cases) {
    std::vector<Pair> pairs = c.in;
    SortByScore(pairs);
    EXPECT_EQ(Names(pairs), c.order);
  }
}

TEST(SortByScore, KeepsNameAndScoreTogetherAndWritesTheFile) {
  TestDir dir;
  std::vector<Pair> pairs{{"LOW", " 2"}, {"HIGH", " 5"}};
  SortByScore(pairs, "KZ-ZUZU.DAT");
  EXPECT_EQ(dir.Read("KZ-ZUZU.DAT"), "\"HIGH\",\" 5\"\r\n\"LOW\",\" 2\"\r\n");
}

// The exchange sort itself, pair by pair: the oracle of the order.
std::vector<Pair> ExchangeSorted(std::vector<Pair> pairs) {
  std::vector<double> value;  // each pair's score, read once, exchanged with it
  for (const Pair& p : pairs) value.push_back(NumericValue(p.text));
  for (size_t a = 0; a + 1 < pairs.size(); ++a)
    for (size_t b = a + 1; b < pairs.size(); ++b)
      if (value[a] < value[b]) {
        std::swap(pairs[a], pairs[b]);
        std::swap(value[a], value[b]);
      }
  return pairs;
}

// The sort reaches the exchanges' order without making them; on random
// lists of every shape it must give exactly that order: few and many
// distinct scores (many ties), already sorted either way, all equal, and
// texts that read as the same number (" 7", "7", "07", "", "x").
TEST(SortByScore, SameOrderAsTheExchangesOnRandomLists) {
  std::mt19937 random(7);
  enum Shape { kRandom, kAscending, kDescending, kRuns };
  const char* oddTexts[] = {"", "x", "7", "07", " 7", "-1", "1.5", " 1"};
  int lists = 0;
  for (size_t size : {2, 3, 5, 8, 13, 40, 200, 1000, 3000}) {
    for (int distinct : {1, 2, 3, 7, 50, 100000}) {
      for (Shape shape : {kRandom, kAscending, kDescending, kRuns}) {
        std::uniform_int_distribution<int> score(0, distinct - 1);
        std::vector<int> values(size);
        for (int& v : values) v = score(random);
        if (shape == kAscending) std::sort(values.begin(), values.end());
        if (shape == kDescending) std::sort(values.rbegin(), values.rend());
        if (shape == kRuns)  // ascending runs, as standings grown week by week
          for (size_t i = 0; i < size; i += 10)
            std::sort(values.begin() + i, values.begin() + std::min(size, i + 10));
        std::vector<Pair> pairs;
        for (size_t i = 0; i < size; ++i) {
          std::string text =
              distinct == 7 && i % 5 == 0 ? oddTexts[values[i] % 8] : ScoreText(values[i]);
          pairs.push_back({"P" + std::to_string(i), text});
        }
        std::vector<Pair> expected = ExchangeSorted(pairs);
        SortByScore(pairs);
        ASSERT_EQ(pairs, expected) << size << " pairs, " << distinct << " scores, shape " << shape;
        ++lists;
      }
    }
  }
  EXPECT_EQ(lists, 9 * 6 * 4);
}

// The exchange sort for long lists, exchange by exchange: in pass a, the
// next exchange is with the first later position holding a higher score
// than a holds now, found with a tree of the highest score over positions.
// Gives the original position of each sorted entry.
std::vector<uint32_t> ExchangeOrder(std::vector<double> value) {
  const size_t n = value.size();
  size_t size = 1;
  while (size < n) size *= 2;
  std::vector<double> top(2 * size, -1e300);  // node: the highest score below it
  auto set = [&](size_t at) {
    top[size + at] = value[at];
    for (size_t i = (size + at) / 2; i > 0; i /= 2) top[i] = std::max(top[2 * i], top[2 * i + 1]);
  };
  for (size_t i = 0; i < n; ++i) set(i);
  // The first position from `from` on holding more than x, or n.
  auto firstAbove = [&](size_t from, double x) {
    // Up from the leaf until a right part holds more, then down into it.
    size_t i = size + from;
    if (from >= n) return n;
    if (top[i] > x) return from;
    for (;;) {
      while (i % 2 == 1) {
        i /= 2;
        if (i == 0) return n;
      }
      ++i;
      if (top[i] > x) break;
    }
    while (i < size) i = top[2 * i] > x ? 2 * i : 2 * i + 1;
    return i - size;
  };
  std::vector<uint32_t> who(n);
  for (size_t i = 0; i < n; ++i) who[i] = static_cast<uint32_t>(i);
  for (size_t a = 0; a + 1 < n; ++a) {
    for (size_t b = firstAbove(a + 1, value[a]); b < n; b = firstAbove(b + 1, value[a])) {
      std::swap(value[a], value[b]);
      std::swap(who[a], who[b]);
      set(a);
      set(b);
    }
  }
  return who;
}

// Long lists, one thread or several: the usual pool (totals of weeks of 16
// games, in last week's order or in none), one week's list, one giant
// score among a few others, and long runs of higher scores among the
// holders of one (their places far apart, going round).
TEST(ScoreOrder, SameOrderAsTheExchangesOnLongListsOnAnyThreads) {
  std::mt19937 random(23);
  std::binomial_distribution<int> season(16 * 8, 0.55), week(16, 0.55);
  std::uniform_int_distribution<int> even(0, 16 * 8), percent(0, 99), run(1, 5000);
  struct Case {
    const char* name;
    std::vector<double> scores;
  };
  std::vector<Case> cases{{"pool in last week's order", {}},
                          {"pool in no order", {}},
                          {"week", {}},
                          {"one giant score", {}},
                          {"runs of higher scores", {}}};
  constexpr size_t kPlayers = 70000;
  std::vector<int> old(kPlayers);
  for (int& t : old) t = season(random);
  std::sort(old.begin(), old.end(), std::greater<>());
  for (size_t i = 0; i < kPlayers; ++i) {
    cases[0].scores.push_back(old[i] + week(random));
    // Its exchanges are many, and slow to make: a shorter list.
    if (i < kPlayers / 3) cases[1].scores.push_back(even(random) + week(random));
    cases[2].scores.push_back(week(random));
    int p = percent(random);
    cases[3].scores.push_back(p < 94 ? 5 : p < 98 ? 9 : 2);
  }
  while (cases[4].scores.size() < kPlayers) {
    int length = percent(random) < 90 ? 1 : run(random);
    double score = percent(random) < 70 ? 0 : 1 + percent(random) % 2;
    cases[4].scores.insert(cases[4].scores.end(), static_cast<size_t>(length), score);
  }
  for (const Case& c : cases) {
    std::vector<uint32_t> expected = ExchangeOrder(c.scores);
    EXPECT_EQ(ScoreOrder(c.scores), expected) << c.name;
    for (unsigned threads : {1u, 2u, 5u, 16u})
      EXPECT_EQ(ScoreOrder(c.scores, threads), expected) << c.name << ", " << threads << " threads";
  }
}

// The parts' counts joined right whatever the cut: short lists of few and
// many scores (up to the most counted by blocks, 1024, and beyond), cut
// into as many parts as they hold and more, against the exchanges.
TEST(ScoreOrder, AnyNumberOfThreadsOnShortLists) {
  std::mt19937 random(11);
  for (size_t size : {1, 2, 3, 9, 100, 700, 3000}) {
    for (int distinct : {1, 2, 5, 40, 1024, 100000}) {
      std::uniform_int_distribution<int> score(0, distinct - 1);
      std::vector<double> scores(size);
      for (double& v : scores) v = score(random);
      std::vector<Pair> pairs;
      for (size_t i = 0; i < size; ++i)
        pairs.push_back({std::to_string(i), NumberText(static_cast<int64_t>(scores[i]))});
      std::vector<uint32_t> expected;
      for (const Pair& p : ExchangeSorted(pairs))
        expected.push_back(static_cast<uint32_t>(std::stoul(p.name)));
      ASSERT_EQ(ExchangeOrder(scores), expected) << "the long lists' oracle";
      for (unsigned threads : {1u, 2u, 3u, 8u, 13u})
        ASSERT_EQ(ScoreOrder(scores, threads), expected)
            << size << " scores, " << distinct << " distinct, " << threads << " threads";
    }
  }
}

// Where no thread can be started (a limit on processes, a sandbox), the
// order is worked out on the caller's thread alone: here a child process
// whose thread starts the system refuses.
TEST(ScoreOrder, NoThreadToStartLeavesTheSameOrder) {
  std::mt19937 random(3);
  std::binomial_distribution<int> week(16, 0.55);
  std::vector<double> scores(100000);
  for (double& v : scores) v = week(random);
  const std::vector<uint32_t> expected = ScoreOrder(scores, 1);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (!RefuseThreads()) _exit(2);
    _exit(ScoreOrder(scores, 8) == expected && ScoreOrder(scores) == expected ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
}  // namespace kz
