#include "common/console.h"

#include <gtest/gtest.h>

namespace kz {
namespace {

TEST(Centring, DoorTextsGetWholeBlanksBannerTextsRoundHalvesToEven) {
  EXPECT_EQ(CentreBlanks(10), 35);
  EXPECT_EQ(CentreBlanks(11), 34);  // INT(34.5)
  EXPECT_EQ(CentreBlanks(79), 0);
  EXPECT_EQ(CentreBlanks(80), 0);
  EXPECT_EQ(CentreBlanks(120), 0);
  EXPECT_EQ(CentreColumn(80, 27, 2), 28);  // 28.5 -> 28
  EXPECT_EQ(CentreColumn(80, 31, 2), 26);  // 26.5 -> 26
  EXPECT_EQ(CentreColumn(80, 29, 2), 28);  // 27.5 -> 28
  EXPECT_EQ(CentreColumn(80, 30, 2), 27);
  EXPECT_EQ(CentreColumn(80, 83, 2), 0);   // 0.5 -> 0
}

TEST(Cp437ToUtf8, BoxCharactersShowAsBoxes) {
  EXPECT_EQ(Cp437ToUtf8("\xc9\xcd\xbb\xba\xc8\xbc"), "╔═╗║╚╝");
  EXPECT_EQ(Cp437ToUtf8("\xfe\x16"), "■▬");
  EXPECT_EQ(Cp437ToUtf8("M\x81LLER \x07\r\n"), "MüLLER \x07\r\n");
}

TEST(ColourSequence, PcColoursMapToTheTerminalsSixteen) {
  EXPECT_EQ(ColourSequence(7, 0), "\x1b[0;37;40m");
  EXPECT_EQ(ColourSequence(14, 1), "\x1b[0;93;44m");  // yellow on blue
  EXPECT_EQ(ColourSequence(4, 1), "\x1b[0;31;44m");   // red on blue
  EXPECT_EQ(ColourSequence(25, 1), "\x1b[0;5;94;44m");  // blinking light blue
  EXPECT_EQ(CursorSequence(13, 1), "\x1b[13;1H");
}

}  // namespace
}  // namespace kz
