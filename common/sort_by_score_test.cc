#include "common/sort_by_score.h"

#include <gtest/gtest.h>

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
      {{{"A", " 9"}, {"B", " 12"}, {"C", ""}, {"D", "1"}, {"E", " 1"}},
       {"B", "A", "D", "E", "C"}},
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

// The sort moves numbers and positions instead of pairs; on many ties it
// must still give exactly the order of exchanging the pairs themselves.
TEST(SortByScore, SameOrderAsExchangingThePairsOnManyTies) {
  std::mt19937 random(7);
  std::uniform_int_distribution<int> score(0, 6);
  std::vector<Pair> pairs;
  for (int i = 0; i < 300; ++i) pairs.push_back({"P" + std::to_string(i), ScoreText(score(random))});
  std::vector<Pair> expected = pairs;
  for (size_t a = 0; a + 1 < expected.size(); ++a)
    for (size_t b = a + 1; b < expected.size(); ++b)
      if (NumericValue(expected[a].text) < NumericValue(expected[b].text))
        std::swap(expected[a], expected[b]);
  SortByScore(pairs);
  EXPECT_EQ(pairs, expected);
}

}  // namespace
}  // namespace kz
