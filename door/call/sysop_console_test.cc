#include "door/call/sysop_console.h"

#include <gtest/gtest.h>

#include "door/call/call_setup.h"
#include "door/platform/fake_host.h"
#include "door/platform/local_screen.h"

namespace kz {
namespace {

// Keys read during a wait come back oldest first, once each.
TEST(SysopConsole, KeptKeysComeBackInTheOrderPressed) {
  FakeHost host;
  LocalScreen screen;
  SysopConsole console(screen, host);
  EXPECT_EQ(console.TakeKept(), Key::None);
  console.Keep(CharKey('Y'));
  console.Keep(Key::F8);
  EXPECT_EQ(console.TakeKept(), CharKey('Y'));
  EXPECT_EQ(console.TakeKept(), Key::F8);
  EXPECT_EQ(console.TakeKept(), Key::None);
}

// The minutes of "Time Left" are written only when they change, and the
// caller's rows keep their cursor and window.
TEST(SysopConsole, TheMinutesAreRewrittenOnlyWhenTheyChange) {
  FakeHost host;
  LocalScreen screen;
  SysopConsole console(screen, host);
  CallSetup call;
  call.callerName = "ANN";
  console.DrawStatusRows(call, 30);
  EXPECT_EQ(screen.Row(24).substr(59), "Time Left: 30 Min");
  screen.SetWindow(1, 23);
  screen.Locate(5, 7);
  console.ShowMinutesLeft(30);
  EXPECT_EQ(screen.At(24, 77).colour, 14);  // still the status row's own colours
  console.ShowMinutesLeft(29);
  EXPECT_EQ(screen.Row(24).substr(59), "Time Left: 30 Mi 29");
  EXPECT_EQ(screen.At(24, 77).colour, 1);  // written blue on white
  EXPECT_EQ(screen.CursorRow(), 5);
  EXPECT_EQ(screen.CursorCol(), 7);
  EXPECT_EQ(screen.WindowBottom(), 23);
}

}  // namespace
}  // namespace kz
