#include "common/text.h"

#include <gtest/gtest.h>

namespace kz {
namespace {

TEST(NumericValue, ReadsTheNumberAtTheStart) {
  struct Case { const char* text; double value; } cases[] = {
      {"5", 5}, {" 5", 5}, {"5.0", 5}, {"  7 ", 7}, {"-3x", -3}, {"", 0},
      {"WEEK 7", 0}, {"1.5e1", 15}, {".5", 0.5}, {"+2", 2}, {"x1", 0}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(NumericValue(c.text), c.value) << c.text;
}

TEST(NumberForms, LeadingBlankForSignAndPlainLineBlanks) {
  EXPECT_EQ(NumberText(5), " 5");
  EXPECT_EQ(NumberText(-5), "-5");
  EXPECT_EQ(PlainNumber(1), " 1 ");
  EXPECT_EQ(PlainNumber(-12), "-12 ");
}

TEST(RoundHalfEven, HalvesGoToTheEvenNeighbour) {
  EXPECT_EQ(RoundHalfEven(2.5), 2);
  EXPECT_EQ(RoundHalfEven(3.5), 4);
  EXPECT_EQ(RoundHalfEven(-2.5), -2);
  EXPECT_EQ(RoundHalfEven(2.6), 3);
}

}  // namespace
}  // namespace kz
