#include "common/sort_by_score.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "common/test_dir.h"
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

}  // namespace
}  // namespace kz
