#include "common/scoring.h"

#include <gtest/gtest.h>

#include <deque>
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

TEST(CountCorrect, CountsThePicksThatMatchTheResults) {
  using namespace std::literals;
  struct Case {
    std::string_view picks, results;
    size_t games;
    int correct;
  } const cases[] = {
      {"1212", "1212", 4, 4},
      {"1212", "2121", 4, 0},
      {"1210", "1200", 4, 3},
      {"12121212", "12121212", 8, 8},    // one word exactly
      {"121212121", "121212122", 9, 8},  // a word and one more
      {"1212121212121212", "1212121212121211", 16, 15},
      {"1111111111111111", "1212121212121212", 16, 8},
      {"1212121212121212", "1212121212121212", 10, 10},  // the games count
      {"12", "1212121212121212", 16, 2},                 // picks cut short
      {"1212121212121212", "121", 16, 3},                // results cut short
      // Bytes alike but for one bit, and a zero byte.
      {"\xff\x7f\x80\x00"
       "1212"sv,
       "\x7f\xff\x00\x80"
       "1212"sv,
       8, 4},
      {"\x00\x01"
       "1212121"sv,
       "\x00\x01"
       "1212122"sv,
       9, 8},
      {"", "1212", 4, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CountCorrect(c.picks, c.results, c.games), c.correct) << c.picks << " " << c.results;
}

TEST(Standings, PlacesEveryPlayerAsAScanFromTheTopWould) {
  std::mt19937 random(7);
  // Few names against many players: repeated names, empty names and
  // empty positions meet often; long standings and a long run of new
  // names make the index fill and grow several times over.
  for (int round = 0; round < 43; ++round) {
    const int names = round < 40 ? 12 : 3000;
    std::uniform_int_distribution<int> name(0, names), count(0, 16), length(0, 40);
    auto someName = [&] {
      int n = name(random);
      return n == 0 ? std::string() : "P" + std::to_string(n);
    };
    std::vector<Pair> start;
    for (int i = round < 40 ? length(random) : 2000; i > 0; --i)
      start.push_back({someName(), ScoreText(count(random))});
    std::vector<Pair> expected = start;
    std::vector<Standing> positions;
    for (const Pair& p : start) positions.push_back({p.name, p.text});
    Standings standings(positions);
    // The names stay where they are while the standings point at them.
    std::deque<std::string> kept;
    std::vector<Played> week;
    const int players = round < 40 ? length(random) : 5000;
    for (int i = 0; i < players; ++i) {
      kept.push_back(someName());
      int correct = count(random);
      AddByScan(expected, kept.back(), correct);
      week.push_back({kept.back(), correct});
    }
    // One by one, and the whole week at once as the update adds it.
    if (round % 2) {
      for (const Played& p : week) standings.Add(p.name, p.correct);
    } else {
      standings.AddAll(week);
    }
    ASSERT_EQ(StandingPairs(standings.positions()), expected) << "round " << round;
  }
}

}  // namespace
}  // namespace kz
