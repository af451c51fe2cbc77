#include "door/platform/terminal_view.h"

#include <gtest/gtest.h>

#include "common/console.h"

namespace kz {
namespace {

TEST(TerminalViewTest, FirstFrameDrawsAllThenOnlyChanges) {
  LocalScreen s;
  TerminalView view(true);
  std::string first = view.Frame(s);
  EXPECT_EQ(first.find("\x1b[2J"), first.find("\x1b[0m") + 4);
  EXPECT_EQ(view.Frame(s), "");  // nothing changed
  s.Locate(3, 5);
  s.SetColour(14, 1);
  s.Write("\xc9\xcd");  // box corner and rule
  std::string frame = view.Frame(s);
  EXPECT_NE(frame.find("\x1b[3;5H\x1b[0;93;44m\xe2\x95\x94\xe2\x95\x90"), std::string::npos)
      << frame;
  EXPECT_EQ(frame.find("\x1b[2J"), std::string::npos);
  // The cursor is left where the screen's cursor is.
  EXPECT_NE(frame.rfind("\x1b[3;7H"), std::string::npos);
}

TEST(TerminalViewTest, GlyphsNeverSendControlBytes) {
  for (int c = 0; c < 256; ++c) {
    for (bool utf8 : {true, false}) {
      std::string g = Cp437Glyph(static_cast<unsigned char>(c), utf8);
      ASSERT_FALSE(g.empty());
      for (unsigned char b : g) EXPECT_TRUE(b >= 32 && b != 127) << c;
    }
  }
  EXPECT_EQ(Cp437Glyph(0xdb, false), "\xdb");  // a code page 437 terminal gets the byte
}

}  // namespace
}  // namespace kz
