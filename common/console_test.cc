#include "common/console.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "common/console_model.h"

namespace kz {
namespace {

// The door's rule: INT((80 - length) / 2) blanks, none from 80 characters on.
TEST(Centring, DoorTextsGetWholeBlanks) {
  struct Case {
    size_t length;
    int blanks;
  } cases[] = {{0, 40}, {10, 35}, {11, 34}, {40, 20}, {49, 15},
               {78, 1}, {79, 0},  {80, 0},  {120, 0}};
  for (const auto& c : cases) EXPECT_EQ(CentreBlanks(c.length), c.blanks) << c.length;
}

// The maintenance banner's rule: (80 - length) / 2 + 2, halves to even.
TEST(Centring, BannerTextsRoundHalvesToEven) {
  struct Case {
    size_t length;
    int column;
  } cases[] = {{27, 28},  // 28.5
               {31, 26},  // 26.5
               {29, 28},  // 27.5
               {30, 27}, {60, 12}, {62, 11},
               {0, 42},  {82, 1},  // the longest text that still has a column
               {83, 0},            // 0.5: below column 1
               {84, 0}};
  for (const auto& c : cases) EXPECT_EQ(CentreColumn(80, c.length, 2), c.column) << c.length;
}

TEST(Cp437ToUtf8, BoxCharactersShowAsBoxes) {
  EXPECT_EQ(Cp437ToUtf8("\xc9\xcd\xbb\xba\xc8\xbc"), "╔═╗║╚╝");
  EXPECT_EQ(Cp437ToUtf8("\xfe\x16"), "■▬");
  EXPECT_EQ(Cp437ToUtf8("M\x81LLER \x07\r\n"), "MüLLER \x07\r\n");
  EXPECT_EQ(Cp437ToUtf8("\xb0\xb1\xb2\xdb\xc4\xb3\xda\xbf\xc0\xd9"), "░▒▓█─│┌┐└┘");
  EXPECT_EQ(Cp437ToUtf8("\x82\x9a\xe1\xe3\xf8\xfa\xfb\xfd\x9c"), "éÜßπ°·√²£");
  EXPECT_EQ(Cp437ToUtf8("\xff"), "\u00a0");
  EXPECT_EQ(Cp437ToUtf8("\x1b[0m"), "\x1b[0m");  // ANSI codes pass through
}

// A screen cell shows its picture: control bytes and 127 too, since the
// door's screen stores whatever a caller typed into a cell.
TEST(Cp437Glyph, CellsShowTheirPictures) {
  struct Case {
    unsigned char c;
    const char* utf8;
    const char* plain;
  } cases[] = {{0, " ", " "},    {1, "☺", "."},       {3, "♥", "."},           {22, "▬", "."},
               {27, "←", "."},   {'A', "A", "A"},     {127, "⌂", "."},         {0x9b, "¢", "."},
               {0x81, "ü", "."}, {0xc9, "╔", "\xc9"}, {0xff, "\u00a0", "\xff"}};
  for (const auto& c : cases) {
    EXPECT_EQ(Cp437Glyph(c.c, true), c.utf8) << int(c.c);
    EXPECT_EQ(Cp437Glyph(c.c, false), c.plain) << int(c.c);
  }
}

// Every high byte becomes its own well-formed character, so nothing is lost
// on the way to the terminal and no stray byte can break its decoder.
TEST(Cp437ToUtf8, EveryHighByteIsOneDistinctCharacter) {
  std::set<std::string> seen;
  for (int b = 128; b < 256; ++b) {
    std::string u = Cp437ToUtf8(std::string(1, static_cast<char>(b)));
    ASSERT_GE(u.size(), 2u) << b;
    ASSERT_LE(u.size(), 3u) << b;
    unsigned char lead = u[0];
    EXPECT_EQ(lead >> 5 == 6 ? 2u : lead >> 4 == 14 ? 3u : 0u, u.size()) << b;
    for (size_t i = 1; i < u.size(); ++i) EXPECT_EQ(static_cast<unsigned char>(u[i]) >> 6, 2) << b;
    EXPECT_TRUE(seen.insert(u).second) << b;
  }
  for (int b = 32; b < 127; ++b) {
    std::string ascii(1, static_cast<char>(b));
    EXPECT_EQ(Cp437ToUtf8(ascii), ascii);
  }
}

TEST(ColourSequence, PcColoursMapToTheTerminalsSixteen) {
  EXPECT_EQ(ColourSequence(7, 0), "\x1b[0;37;40m");
  EXPECT_EQ(ColourSequence(14, 1), "\x1b[0;93;44m");    // yellow on blue
  EXPECT_EQ(ColourSequence(4, 1), "\x1b[0;31;44m");     // red on blue
  EXPECT_EQ(ColourSequence(6, 1), "\x1b[0;33;44m");     // brown on blue
  EXPECT_EQ(ColourSequence(2, 1), "\x1b[0;32;44m");     // green on blue
  EXPECT_EQ(ColourSequence(25, 1), "\x1b[0;5;94;44m");  // blinking light blue
  EXPECT_EQ(ColourSequence(0, 0), "\x1b[0;30;40m");
  EXPECT_EQ(CursorSequence(13, 1), "\x1b[13;1H");
}

// What the console writes: text translated only on a UTF-8 terminal,
// colours and places as ANSI codes that put each cell where it belongs.
TEST(AnsiConsole, TranslatesTextOnlyForAUtf8Terminal) {
  for (bool utf8 : {true, false}) {
    char* buffer = nullptr;
    size_t size = 0;
    FILE* stream = open_memstream(&buffer, &size);
    AnsiConsole console(stream, utf8);
    console.SetColour(7, 0);
    console.Clear();
    console.MoveTo(3, 10);
    console.SetColour(14, 1);
    console.Write("\xc9\xcd\xbb OK");
    console.Bell();
    console.MoveTo(4, 1);
    console.Write("x");
    console.NewLine();
    console.Flush();
    std::string out(buffer, size);
    fclose(stream);
    free(buffer);
    EXPECT_NE(out.find(utf8 ? "╔═╗ OK" : "\xc9\xcd\xbb OK"), std::string::npos) << utf8;
    if (!utf8) {
      ConsoleModel screen(out);
      EXPECT_EQ(screen.Row(3), "         ╔═╗ OK");
      EXPECT_EQ(screen.Colours(3), "7/0*9 14/1*6 7/0*65");
      EXPECT_EQ(screen.Row(4), "x");
      EXPECT_EQ(screen.bells, 1);
      EXPECT_EQ(screen.row, 5);
      EXPECT_EQ(screen.col, 1);
    }
  }
}

}  // namespace
}  // namespace kz
