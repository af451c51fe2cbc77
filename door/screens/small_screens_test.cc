/*
 * Runs the small screens against a fake host and checks the bytes sent, the seconds passed and
 * whether the call ended. Screens started through From run the real loop, which closes the line,
 * so Call gives true. A screen function called directly just returns, so the result is false
 * unless an error ends the call.
 */
#include "door/screens/small_screens.h"

#include <gtest/gtest.h>

#include "door/screens/test_pool.h"

namespace kz {
namespace {

// Has to match the farewell line the test call is set up with, since no test here sets one.
const char kFarewell[] = "Returning you to THE DEN.  Now where is FRED C the SYSOP ...";
// ANSI bright (1) green (32) on black (40).
const std::string kGreen = "\x1b[1;32;40m";

bool Has(const std::string& text, std::string_view what) {
  return text.find(what) != std::string::npos;
}

TEST(FarewellScreen, FarewellLineThenItsPause) {
  TestCall t;
  t.host.KeepCarrier();
  const std::string yellow = "\x1b[1;33;40m", white = "\x1b[1;37;40m";
  EXPECT_FALSE(
      t.Run([](Door& d) { EXPECT_EQ(FarewellScreen(d.Out, d.call.farewellLine), Screen::kQuit); }));
  // The clear and the yellow row of 79 blanks come from NewScreen. Then follow three lines of one
  // blank, two bare line ends and the farewell in white.
  EXPECT_EQ(t.host.Sent(), "\x1b[2J\r\n" + yellow + std::string(79, ' ') +
                               "\r\n \r\n \r\n \r\n\r\n\r\n" + white + kFarewell + "\r\n");
  // Exact, because the screen's own pause is all that takes time here; the tests that run the loop
  // give a lower bound.
  EXPECT_EQ(t.host.ElapsedSeconds(), 3);
}

TEST(LockoutScreen, NamesTheCallerAndLeavesWithoutFarewell) {
  TestPool p;
  SetCallerName(p.t.door.call, "Joe Smith");
  EXPECT_TRUE(p.Call("", From(Screen::kLockedOut)));
  EXPECT_TRUE(Has(p.Sent(), "Joe Smith the SYSOP has locked you out of this door  !"));
  EXPECT_TRUE(Has(p.Sent(), "Naughty, Naughty !!"));
  EXPECT_FALSE(Has(p.Sent(), kFarewell));
  EXPECT_GE(p.t.host.ElapsedSeconds(), 10);
}

TEST(ZuzuNotReadyScreen, AsksForANoteAndEndsTheCall) {
  TestPool p;
  EXPECT_TRUE(p.Call("", From(Screen::kNotReady)));
  for (const char* text : {"Sorry but this week's pool is not ready yet!",
                           "The Last weeks DE DUVI Winning Teams need to be entered!",
                           "Please Leave a Note to the SYSOP!!",
                           "Thank You and Stop by after the Zuzu is Updated!!", kFarewell})
    EXPECT_TRUE(Has(p.Sent(), text)) << text;
  // The pause of 8 and the farewell's 3 make at least 11, so the bound leaves room.
  EXPECT_GE(p.t.host.ElapsedSeconds(), 8);
}

TEST(InstructionsScreen, ListsTheFileInGreenWithoutPaging) {
  TestPool p;
  // The leading x marks a line to be centred and is not sent. "HOW TO PLAY" has 11 characters: 80
  // - 11 = 69, halved to the 34 blanks expected below.
  std::string ins = "xHOW TO PLAY\r\n";
  // With the title this makes 41 lines, more than a 25-row screen holds, so a paging prompt would
  // have to show up.
  for (int i = 1; i <= 40; ++i) ins += "Rule " + std::to_string(i) + "\r\n";
  p.dir.Write("KZ-ZUZU.INS", ins);
  EXPECT_FALSE(p.Call("\r", [](Door& d) { InstructionsScreen(d.Out); }));
  const std::string& sent = p.Sent();
  EXPECT_TRUE(Has(sent, kGreen + std::string(34, ' ') + "HOW TO PLAY\r\n"));
  EXPECT_TRUE(Has(sent, "Rule 1\r\n"));
  EXPECT_TRUE(Has(sent, "Rule 40\r\n"));
  // One prompt, the closing one, shows that the list ran through without a stop.
  EXPECT_EQ(Count(sent, "Hit Return"), 1);
}

TEST(InstructionsScreen, EmptyFileShowsOnlyThePrompt) {
  TestPool p;
  p.dir.Write("KZ-ZUZU.INS", "");
  EXPECT_FALSE(p.Call("\r", [](Door& d) { InstructionsScreen(d.Out); }));
  EXPECT_TRUE(Has(p.Sent(), "Hit Return"));
}

TEST(InstructionsScreen, MissingFileGoesToTheErrorTrap) {
  TestPool p;
  // True here, unlike the other direct calls: the error ends the call before the prompt is
  // reached.
  EXPECT_TRUE(p.Call("\r", [](Door& d) { InstructionsScreen(d.Out); }));
  EXPECT_TRUE(Has(p.Sent(), "File not found"));
  EXPECT_NE(p.dir.Read("KZ-ZUZU.err").find("ERROR 53 "), std::string::npos);
}

TEST(InstructionsScreen, FoundWhateverTheCaseOfItsName) {
  TestPool p;
  p.dir.Write("kz-zuzu.ins", "lower case name\r\n");
  EXPECT_FALSE(p.Call("\r", [](Door& d) { InstructionsScreen(d.Out); }));
  EXPECT_TRUE(Has(p.Sent(), "lower case name"));
}

}  // namespace
}  // namespace kz
