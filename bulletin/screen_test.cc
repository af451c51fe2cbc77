#include "bulletin/screen.h"

#include <string>

#include <gtest/gtest.h>

#include "bulletin/fake_bull_host.h"

namespace kz {
namespace {

TEST(DrawBanner, BoxTitleAndUsageInTheirColours) {
  FakeBullHost fake;
  fake.console.SetColour(7, 0);
  DrawBanner(fake.console, "A.ASC", "A.ANS");
  ConsoleModel s = fake.Screen();
  // Row 1: 5 blanks in the colours in effect, then the top of the box in 7/1.
  EXPECT_TRUE(s.Coloured(1, 1, 5, 7, 0));
  EXPECT_EQ(s.Text(1, 6, 70), "\xC9" + std::string(68, '\xCD') + "\xBB");
  EXPECT_TRUE(s.Coloured(1, 6, 70, 7, 1));
  for (int row = 2; row <= 9; ++row) {
    SCOPED_TRACE(row);
    EXPECT_TRUE(s.Coloured(row, 1, 5, 0, 0));
    EXPECT_EQ(s.Text(row, 6, 1), "\xBA");
    EXPECT_EQ(s.Text(row, 75, 1), "\xBA");
    EXPECT_TRUE(s.Coloured(row, 6, 1, 7, 1));
  }
  EXPECT_TRUE(s.Coloured(10, 1, 5, 0, 0));
  EXPECT_EQ(s.Text(10, 6, 70), "\xC8" + std::string(68, '\xCD') + "\xBC");
  EXPECT_EQ(s.Text(11, 1, 80), std::string(80, ' '));  // nothing below the box
  EXPECT_EQ(s.Text(2, 26, 33), "KZ-Zuzu V1.80+ BULLETIN GENERATOR");
  EXPECT_TRUE(s.Coloured(2, 26, 33, 14, 1));
  EXPECT_EQ(s.Text(3, 7, 68), std::string(68, ' '));
  EXPECT_EQ(s.Text(4, 18, 48), "Correct Usage KZ-BULL followed by your .CFG file");
  EXPECT_TRUE(s.Coloured(4, 18, 48, 14, 1));
  // "Path to ASCII Bulletin : A.ASC" is 30 long: (82 - 30) / 2 = 26; the
  // ANSI one is 29 long: 26.5 goes to the even 26.
  EXPECT_EQ(s.Text(5, 26, 30), "Path to ASCII Bulletin : A.ASC");
  EXPECT_EQ(s.Text(6, 26, 29), "Path to ANSI Bulletin : A.ANS");
  EXPECT_TRUE(s.Coloured(6, 26, 29, 14, 1));
  EXPECT_EQ(s.fg, 14);  // the colours left for the progress texts
  EXPECT_EQ(s.bg, 1);
}

TEST(DrawBanner, PathRowsCentredHalfToEven) {
  struct Case {
    std::string ascii, ansi;
    int asciiCol, ansiCol;
  } cases[] = {
      // 25 + 0 long: 28.5 -> 28; 24 long: 29.
      {"", "", 28, 29},
      // 25 + 8 = 33: 24.5 -> 24; 24 + 8 = 32: 25.
      {"BULL.ASC", "BULL.ANS", 24, 25},
      // 25 + 55 = 80: 1; one longer starts at column 1 too and is cut at 80.
      {std::string(55, 'a'), std::string(60, 'b'), 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ascii);
    FakeBullHost fake;
    DrawBanner(fake.console, c.ascii, c.ansi);
    ConsoleModel s = fake.Screen();
    std::string ascii = "Path to ASCII Bulletin : " + c.ascii;
    std::string ansi = "Path to ANSI Bulletin : " + c.ansi;
    ascii = ascii.substr(0, 81 - c.asciiCol);
    ansi = ansi.substr(0, 81 - c.ansiCol);
    EXPECT_EQ(s.Text(5, c.asciiCol, ascii.size()), ascii);
    EXPECT_EQ(s.Text(6, c.ansiCol, ansi.size()), ansi);
    if (c.asciiCol > 1) {
      EXPECT_EQ(s.Text(5, c.asciiCol - 1, 1), " ");
    }
    EXPECT_EQ(s.Text(7, 1, 5), "     ");  // the screen never scrolled
    EXPECT_EQ(s.Text(1, 6, 1), "\xC9");
  }
}

}  // namespace
}  // namespace kz
