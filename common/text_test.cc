#include "common/text.h"

#include <gtest/gtest.h>

namespace kz {
namespace {

TEST(NumericValue, ReadsTheNumberAtTheStart) {
  struct Case {
    const char* text;
    double value;
  } cases[] = {
      {"5", 5},      {" 5", 5},     {" 5 ", 5},    {"5.0", 5},    {"  7 ", 7}, {"-3x", -3},
      {"", 0},       {"WEEK 7", 0}, {"1.5e1", 15}, {".5", 0.5},   {"+2", 2},   {"x1", 0},
      {"-5", -5},    {" -5 ", -5},  {"- 5", 0},    {"5.", 5},     {".", 0},    {"-", 0},
      {"1e", 1},     {"1e+", 1},    {"2E2", 200},  {"1.5D1", 15},  // an exponent needs digits
      {"1,5", 1},    {"12 34", 12}, {"007", 7},    {"0x1A", 0},   {"inf", 0},  {"nan", 0},
      {" 12\r", 12}, {"1221", 1221}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(NumericValue(c.text), c.value) << c.text;
  // Plain counts are read without strtod up to nine digits; the same
  // values either side of that.
  Case counts[] = {{"99 ", 99}, {"9x", 9}, {"123456789", 123456789}, {"1234567890", 1234567890}};
  for (const auto& c : counts) EXPECT_DOUBLE_EQ(NumericValue(c.text), c.value) << c.text;
}

TEST(NumberForms, LeadingBlankForSignAndPlainLineBlanks) {
  EXPECT_EQ(NumberText(5), " 5");
  EXPECT_EQ(NumberText(0), " 0");
  EXPECT_EQ(NumberText(-5), "-5");
  EXPECT_EQ(NumberText(123456), " 123456");
  EXPECT_EQ(PlainNumber(1), " 1 ");
  EXPECT_EQ(PlainNumber(0), " 0 ");
  EXPECT_EQ(PlainNumber(-12), "-12 ");
  EXPECT_EQ(ScoreText(7), " 7");
  EXPECT_EQ(ScoreText(12), " 12");
}

// Every form a count or a week is stored in reads back to the same number.
TEST(NumberForms, EveryStoredFormReadsBack) {
  struct Case {
    const char* text;
    int64_t value;
  } cases[] = {{" 6 ", 6},  // a plain line
               {"6", 6},    // written back trimmed
               {" 7", 7},   // score text
               {" 0", 0},
               {"", 0},
               {"1", 1},    // the weeks-won count without its blank
               {"12", 12},  // the last two characters of a log header
               {" 8.9", 8},
               {"-2", -2},
               // A damaged count: one a week's count can still be added to.
               {" 99999999999999999999", kScoreLimit},
               {"-1e300", -kScoreLimit}};
  for (const auto& c : cases) EXPECT_EQ(ScoreValue(c.text), c.value) << '"' << c.text << '"';
  for (int64_t v : {0, 1, 7, 12, 199, -3}) {
    EXPECT_EQ(ScoreValue(NumberText(v)), v);
    EXPECT_EQ(ScoreValue(PlainNumber(v)), v);
  }
}

TEST(RoundHalfEven, HalvesGoToTheEvenNeighbour) {
  struct Case {
    double value;
    int64_t rounded;
  } cases[] = {{2.5, 2}, {3.5, 4}, {0.5, 0},   {1.5, 2},         {-0.5, 0},  {-1.5, -2}, {-2.5, -2},
               {2.6, 3}, {2.4, 2}, {-2.6, -3}, {32767.5, 32768}, {26.5, 26}, {28.5, 28}, {0, 0}};
  for (const auto& c : cases) EXPECT_EQ(RoundHalfEven(c.value), c.rounded) << c.value;
  // Just off a half, whole numbers past where doubles hold fractions, and
  // beyond the range.
  Case edges[] = {{2.5000000000000004, 3},
                  {-2.4999999999999996, -2},
                  {4503599627370497.0, 4503599627370497},
                  {-9007199254740993.0, -9007199254740992},
                  {1e300, INT64_MAX},
                  {-1e300, INT64_MIN}};
  for (const auto& c : edges) EXPECT_EQ(RoundHalfEven(c.value), c.rounded) << c.value;
}

TEST(FloorWhole, RoundsTowardMinusInfinity) {
  struct Case {
    double value;
    int64_t floor;
  } cases[] = {{0, 0},     {-0.0, 0},   {0.9, 0},
               {-0.1, -1}, {-1, -1},    {-1.5, -2},
               {7.0, 7},   {59.99, 59}, {-1e15 - 0.5, -1000000000000001}};
  for (const auto& c : cases) EXPECT_EQ(FloorWhole(c.value), c.floor) << c.value;
}

TEST(TextTreatments, BlanksAndLettersOnly) {
  EXPECT_EQ(Trim("  a b  "), "a b");
  EXPECT_EQ(RightTrim("  a b  "), "  a b");
  EXPECT_EQ(LeftTrim("  a b  "), "a b  ");
  EXPECT_EQ(Trim("\ta\t"), "\ta\t");  // only blanks are trimmed
  EXPECT_EQ(Trim("    "), "");
  EXPECT_EQ(Upper("sunday m\x81ller 1a"), "SUNDAY M\x81LLER 1A");
  EXPECT_TRUE(EqualNoCase("Week.Now", "WEEK.NOW"));
  EXPECT_FALSE(EqualNoCase("WEEK.NOW", "WEEK.NO"));
  EXPECT_FALSE(EqualNoCase("\x81", "\x9a"));  // cp437 ü and Ü differ
}

// A path with blanks typed on the command line arrives as several
// arguments and must come back as the path.
TEST(JoinArgs, ArgumentsRejoinedBySingleBlanks) {
  EXPECT_EQ(JoinArgs({}), "");
  EXPECT_EQ(JoinArgs({"KZ-ZUZU.CFG"}), "KZ-ZUZU.CFG");
  EXPECT_EQ(JoinArgs({"/bbs/my", "pool/KZ.CFG"}), "/bbs/my pool/KZ.CFG");
}

}  // namespace
}  // namespace kz
