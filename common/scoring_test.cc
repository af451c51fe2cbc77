#include "common/scoring.h"

#include <gtest/gtest.h>

#include <random>

#include "common/text.h"

namespace kz {
namespace {

// The rule read plainly: the first position that holds the same name (its
// total grows; an empty name is the same as an empty position) or an empty
// one (taken over), else a new position at the end.
void AddByScan(std::vector<Pair>& pairs, const std::string& name, int correct) {
  for (Pair& p : pairs) {
    if (p.name == name) {
      p.text = ScoreText(ScoreValue(p.text) + correct);
      return;
    }
    if (p.name.empty()) {
      p = {name, ScoreText(correct)};
      return;
    }
  }
  pairs.push_back({name, ScoreText(correct)});
}

TEST(Standings, PlacesEveryPlayerAsAScanFromTheTopWould) {
  std::mt19937 random(7);
  // Few names against many players: repeated names, empty names and
  // empty positions meet often; a long run of new names makes the index
  // grow several times over.
  for (int round = 0; round < 43; ++round) {
    const int names = round < 40 ? 12 : 3000;
    std::uniform_int_distribution<int> name(0, names), count(0, 16), length(0, 40);
    auto someName = [&] {
      int n = name(random);
      return n == 0 ? std::string() : "P" + std::to_string(n);
    };
    std::vector<Pair> start;
    for (int i = length(random); i > 0; --i)
      start.push_back({someName(), ScoreText(count(random))});
    std::vector<Pair> expected = start;
    Standings standings(start);
    const int players = round < 40 ? length(random) : 5000;
    for (int i = 0; i < players; ++i) {
      std::string player = someName();
      int correct = count(random);
      AddByScan(expected, player, correct);
      standings.Add(player, correct);
    }
    ASSERT_EQ(standings.pairs(), expected) << "round " << round;
  }
}

}  // namespace
}  // namespace kz
