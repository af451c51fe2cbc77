/*
 * Runs the intro against a simulated call in a temporary directory, and checks the bytes sent to
 * the caller, the sysop's screen, the simulated clock and the error log. Each test writes just the
 * files its case needs and queues the key presses before the run, one Return for each prompt it
 * will meet. Most byte checks compare only the start of the output, so whatever follows the intro
 * does not matter to them.
 */
#include "door/play/intro.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "common/test_dir.h"
#include "door/call/output.h"
#include "door/call/test_call.h"

namespace kz {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

// Bold red and bold yellow on black, as the output layer sends them in front of coloured text.
const std::string kRed = "\x1b[1;31;40m", kYellow = "\x1b[1;33;40m";
const std::string kHitReturn = std::string(29, ' ') + "**** Hit Return ****";

// Makes the test call a local one, as a LOCAL start-up leaves it.
void MakeLocal(TestCall& t) {
  t.door.call.cmdTail = "LOCAL";
  t.door.call.comPort = 0;
  t.door.call.localSession = 1;
  t.door.call.localMark = "Local";
  t.door.call.ansiMode = "";
  ClearColourCodes(t.door);
}

TEST(IntroTest, AnsiCallerGetsKzAnsLinesAsTheyAre) {
  TestDir dir;
  dir.Write("KZ.ANS", "\x1b[1;33mxWELCOME\r\n\x1b[5;10HTO THE DEN\r\n");
  // Present so that choosing the wrong file would show up in the bytes sent.
  dir.Write("KZ.BBS", "plain\r\n");
  TestCall t;
  t.host.CallerSends("\r");
  t.Run([](Door& d) { IntroScreens(d); });
  // The x before WELCOME is sent as it stands: the centring mark has no meaning in the ANSI file.
  EXPECT_THAT(t.host.Sent(), StartsWith("\x1b[1;33mxWELCOME\r\n\x1b[5;10HTO THE DEN\r\n" + kRed +
                                        kHitReturn + "\r\n"));
  EXPECT_EQ(t.door.call.farewellLine,
            "Returning you to THE DEN.  Now where is FRED C the SYSOP ...");
  // The sysop's screen draws the codes.
  TestCall shown;
  shown.host.CallerSends("\r");
  // Calls ShowTextFile alone, so no later screen clears the rows checked below.
  shown.Run([](Door& d) { ShowTextFile(d, ReadLines("KZ.ANS")); });
  EXPECT_EQ(shown.screen.Row(1), "xWELCOME");
  // Bold with ANSI colour 33 is the console's bright yellow: 6 for the dark shade plus 8 for
  // bright.
  EXPECT_EQ(shown.screen.At(1, 1).colour, 14);
  // The file places the text at column 10, which leaves nine blanks before it.
  EXPECT_EQ(shown.screen.Row(5), std::string(9, ' ') + "TO THE DEN");
  EXPECT_EQ(shown.screen.Row(24), kHitReturn);
}

TEST(IntroTest, PlainCallerGetsKzBbsCentredWithoutCodes) {
  TestDir dir;
  dir.Write("KZ.ANS", "ansi\r\n");
  dir.Write("KZ.BBS", "xHELLO\r\nXKEPT\r\n");
  TestCall t;
  t.door.call.ansiMode = "N";
  ClearColourCodes(t.door);
  t.host.CallerSends("\r");
  t.Run([](Door& d) { IntroScreens(d); });
  // HELLO is centred on 80 columns: (80 - 5) / 2, rounded down, gives 37 blanks. The capital X is
  // no mark, so XKEPT stays at the left.
  EXPECT_THAT(t.host.Sent(),
              StartsWith(std::string(37, ' ') + "HELLO\r\nXKEPT\r\n" + kHitReturn + "\r\n"));
  // Two lines at a quarter second each.
  EXPECT_GE(t.host.ElapsedSeconds(), 0.5);
}

TEST(IntroTest, LocalCallShowsKzAnsAsPlainLines) {
  TestDir dir;
  dir.Write("KZ.ANS", "xLOCAL\r\n");
  dir.Write("POOL.CFG",
            "0\r\nDOOR.SYS\r\nFred C Smith\r\nThe Den\r\nB\r\nB\r\n1\r\n17\r\nTRUST\r\n"
            "TUESDAY\r\nSUNDAY\r\nNO\r\nCOMMENT\r\n");
  TestCall t;
  MakeLocal(t);
  // Differs from the name in POOL.CFG, so the checks below show that the file was read, and read
  // before the farewell was built.
  t.door.call.bbsName = "DOS";
  // The first Return answers the intro's prompt; the rest is the file name.
  t.host.SysopTypes("\rPOOL.CFG\r");
  t.Run([](Door& d) { IntroScreens(d); });
  // A local call has no remote side, so nothing may be sent.
  EXPECT_EQ(t.host.Sent(), "");
  EXPECT_EQ(t.door.call.bbsName, "THE DEN");  // read at the local prompt
  EXPECT_EQ(t.door.call.farewellLine,
            "Returning you to THE DEN.  Now where is FRED C the SYSOP ...");
}

TEST(IntroTest, LocalConfigurationPrompt) {
  TestDir dir;
  dir.Write("KZ.ANS", "x\r\n");
  TestCall t;
  MakeLocal(t);
  // No such file is written, so reading the configuration ends in the error trap with error 53.
  t.host.SysopTypes("\rNONE.CFG\r");
  EXPECT_TRUE(t.Run([](Door& d) { IntroScreens(d); }));
  std::string screen = t.screen.Text();
  EXPECT_THAT(screen, HasSubstr("SYSOP ----  We will need the .CFG file entered here"));
  EXPECT_THAT(screen, HasSubstr("CONFIG FILE NAME: NONE.CFG"));
  EXPECT_THAT(screen, HasSubstr("File not found"));  // the error trap's report
  EXPECT_THAT(dir.Read("KZ-ZUZU.err"), StartsWith("DE Duvi ERROR 53"));
}

TEST(IntroTest, TellUserMessage) {
  struct Case {
    std::string message;
    std::string sent;  // after the intro's own prompt
  } cases[] = {
      {"Hi all\r\nxNEWS\r\n",
       kYellow + "Hi all\r\n" + kYellow + std::string(38, ' ') + "NEWS\r\n"},
      {"", ""},  // an empty message: the cleared screen and the prompt
  };
  for (const Case& c : cases) {
    TestDir dir;
    dir.Write("KZ.ANS", "A\r\n");
    dir.Write("TELLUSER.BBS", c.message);
    TestCall t;
    // One Return for the intro's prompt and one for the message's.
    t.host.CallerSends("\r\r");
    t.Run([](Door& d) { IntroScreens(d); });
    // Every message line carries its own colour code, while the closing prompt has none; its 35
    // blanks are (80 - 10) / 2.
    std::string expected = "A\r\n" + kRed + kHitReturn + "\r\n" + "\x1b[2J\r\n" + kYellow +
                           std::string(79, ' ') + "\r\n" + c.sent + std::string(35, ' ') +
                           "Hit Return\r\n";
    EXPECT_THAT(t.host.Sent(), StartsWith(expected));
  }
}

TEST(IntroTest, EachLineTakesAQuarterSecond) {
  TestDir dir;
  std::string screen;
  for (int i = 0; i < 20; ++i) screen += "line\r\n";
  dir.Write("KZ.ANS", screen);
  TestCall t;
  t.host.CallerSends("\r");
  t.Run([](Door& d) { ShowTextFile(d, ReadLines("KZ.ANS")); });
  // 20 lines at 0.25 seconds; a quarter is exact in binary, so the sum can be compared exactly.
  EXPECT_DOUBLE_EQ(t.host.ElapsedSeconds(), 5);
}

TEST(IntroTest, MissingIntroFileIsAnError) {
  TestDir dir;
  // The directory stays empty, so the needed file is not found; the caller sees the general text
  // for error 53 and not the file's name.
  TestCall t;
  t.door.call.ansiMode = "N";
  t.host.KeepCarrier();
  EXPECT_TRUE(t.Run([](Door& d) { IntroScreens(d); }));
  EXPECT_THAT(t.host.Sent(), StartsWith("File not found\r\n"));
  EXPECT_THAT(dir.Read("KZ-ZUZU.err"), StartsWith("DE Duvi ERROR 53"));
}

}  // namespace
}  // namespace kz
