#include "door/call/player_state.h"

#include <gtest/gtest.h>

namespace kz {
namespace {

TEST(PlayerState, OnlyOneDigitOfThreeIsAPick) {
  EXPECT_EQ(PickOfAnswer("1"), Pick::kVisitor);
  EXPECT_EQ(PickOfAnswer("2"), Pick::kHome);
  EXPECT_EQ(PickOfAnswer("0"), Pick::kTie);
  for (const char* answer : {"", "3", "11", "10", " 1", "1 ", "T", "/"})
    EXPECT_EQ(PickOfAnswer(answer), std::nullopt) << answer;
}

// The files keep one digit a game, in the games' order; a game not picked
// yet adds none.
TEST(PlayerState, PicksAsTheFilesKeepThem) {
  std::vector<WeekGame> games = {
      {"A", Pick::kHome}, {"B", Pick::kTie}, {"C", std::nullopt}, {"D", Pick::kVisitor}};
  EXPECT_EQ(PickDigits(games), "201");
  EXPECT_EQ(PickDigits({}), "");
}

}  // namespace
}  // namespace kz
