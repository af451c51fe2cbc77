/*
 * Plays the intro screens against a scripted caller or sysop and checks the bytes sent, the
 * sysop's screen, the time taken and the error log. Keystrokes are queued before Run, one Return
 * for each prompt the call will reach, and Run returns true when the call ended in the error trap.
 * Most tests go through IntroScreens; those on the drawn screen and the exact timing call
 * ShowTextFile alone, so that no later step adds to the result.
 */
#include "door/screens/intro.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "common/test_dir.h"
#include "common/test_odd_files.h"
#include "door/call/caller_terminal.h"
#include "door/call/output.h"
#include "door/call/test_call.h"
#include "door/screens/test_pool.h"  // Count

namespace kz {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

const std::string kRed = "\x1b[1;31;40m", kYellow = "\x1b[1;33;40m";
const std::string kHitReturn = std::string(29, ' ') + "**** Hit Return ****";

// Makes the test call a local one, as a LOCAL start-up leaves it.
void MakeLocal(TestCall& t) {
  // IntroScreens looks at several of these apart: the absence of a caller on line selects KZ.ANS,
  // the plain terminal has it shown as marked lines, and localCall brings up the configuration
  // prompt.
  t.door.call.cmdTail = "LOCAL";
  t.door.call.localCall = true;
  t.door.call.comPort = 0;
  t.door.call.connection = Connection::kLocal;
  t.door.call.terminal = TerminalType::kPlain;
  // The output keeps its own colour setting, so changing call.terminal alone would not be enough.
  t.door.Out.UseColours(TerminalType::kPlain);
}

TEST(IntroTest, AnsiCallerGetsKzAnsLinesAsTheyAre) {
  TestDir dir;
  dir.Write("KZ.ANS", "\x1b[1;33mxWELCOME\r\n\x1b[5;10HTO THE DEN\r\n");
  dir.Write("KZ.BBS", "plain\r\n");
  TestCall t;
  t.host.CallerSends("\r");
  t.Run([](Door& d) { IntroScreens(d); });
  // The caller's lines go out raw, so the leading x, which marks a centred line for plain callers,
  // stays. The cursor move to the prompt's row is made on the sysop's screen only and adds no
  // bytes here.
  EXPECT_THAT(t.host.Sent(), StartsWith("\x1b[1;33mxWELCOME\r\n\x1b[5;10HTO THE DEN\r\n" + kRed +
                                        kHitReturn + "\r\n"));
  EXPECT_EQ(t.door.call.farewellLine,
            "Returning you to THE DEN.  Now where is FRED C the SYSOP ...");
  // The sysop's screen draws the codes.
  TestCall shown;
  shown.host.CallerSends("\r");
  shown.Run([](Door& d) {
    ShowTextFile(d.Out, d.guards, d.console.Screen(), d.call, ReadLines("KZ.ANS"));
  });
  EXPECT_EQ(shown.screen.Row(1), "xWELCOME");
  // Bold (1) with yellow (33) is colour 14 on a PC text screen. The second line's code moves to
  // row 5, column 10, which leaves nine blanks before its text.
  EXPECT_EQ(shown.screen.At(1, 1).colour, 14);
  EXPECT_EQ(shown.screen.Row(5), std::string(9, ' ') + "TO THE DEN");
  EXPECT_EQ(shown.screen.Row(24), kHitReturn);
}

TEST(IntroTest, PlainCallerGetsKzBbsCentredWithoutCodes) {
  TestDir dir;
  dir.Write("KZ.ANS", "ansi\r\n");
  dir.Write("KZ.BBS", "xHELLO\r\nXKEPT\r\n");
  TestCall t;
  t.door.call.terminal = TerminalType::kPlain;
  t.door.Out.UseColours(TerminalType::kPlain);
  t.host.CallerSends("\r");
  t.Run([](Door& d) { IntroScreens(d); });
  // A small x is taken off and its line centred on 80 columns: HELLO has 5 characters, and (80 -
  // 5) / 2 rounds down to 37 blanks. A capital X is ordinary text and stays at the left edge.
  EXPECT_THAT(t.host.Sent(),
              StartsWith(std::string(37, ' ') + "HELLO\r\nXKEPT\r\n" + kHitReturn + "\r\n"));
  // Two lines at 0.25 seconds each.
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
  t.door.call.bbsName = "DOS";
  // The first Return answers the intro's prompt; the rest is typed at the configuration prompt.
  t.host.SysopTypes("\rPOOL.CFG\r");
  t.Run([](Door& d) { IntroScreens(d); });
  EXPECT_EQ(t.host.Sent(), "");
  EXPECT_EQ(t.door.call.bbsName, "THE DEN");  // read at the local prompt
  // The farewell line must be composed after the configuration is read, or it would still name
  // DOS.
  EXPECT_EQ(t.door.call.farewellLine,
            "Returning you to THE DEN.  Now where is FRED C the SYSOP ...");
}

TEST(IntroTest, LocalConfigurationPrompt) {
  TestDir dir;
  dir.Write("KZ.ANS", "x\r\n");
  TestCall t;
  MakeLocal(t);
  // The directory has no NONE.CFG, so ReadConfig fails after the name has been echoed and the call
  // ends in the error trap.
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
      {"Hi all\r\nxNEWS\r\n", kYellow + "Hi all\r\n" + kYellow + std::string(38, ' ') + "NEWS\r\n"},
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
  t.Run([](Door& d) {
    ShowTextFile(d.Out, d.guards, d.console.Screen(), d.call, ReadLines("KZ.ANS"));
  });
  // 20 lines at 0.25 seconds make exactly 5, and the Return already waiting adds no time at the
  // prompt.
  EXPECT_DOUBLE_EQ(t.host.ElapsedSeconds(), 5);
}

TEST(IntroTest, MissingIntroFileIsAnError) {
  TestDir dir;
  TestCall t;
  t.door.call.terminal = TerminalType::kPlain;
  t.host.KeepCarrier();
  EXPECT_TRUE(t.Run([](Door& d) { IntroScreens(d); }));
  // ReadNeededFile throws before ShowTextFile is entered, so the error report is the first thing
  // the caller gets.
  EXPECT_THAT(t.host.Sent(), StartsWith("File not found\r\n"));
  EXPECT_THAT(dir.Read("KZ-ZUZU.err"), StartsWith("DE Duvi ERROR 53"));
  // The detail line names the file the sysop has to put in the pool.
  EXPECT_THAT(dir.Read("KZ-ZUZU.err"), HasSubstr(": KZ.BBS not found\r\n"));
}

// Something other than a plain file under an intro file's name: the
// message, which may be missing, is skipped as missing; the intro screen,
// which may not, is a damaged file. Either way it is noted in the log, and
// nothing waits on it.
TEST(IntroTest, OddFilesInPlaceOfTheScreens) {
  for (const OddFile& odd : OddFiles()) {
    SCOPED_TRACE(odd.kind);
    {
      TestDir dir;
      dir.Write("KZ.ANS", "A\r\n");
      ASSERT_TRUE(odd.make(dir.path() + "/TELLUSER.BBS"));
      TestCall t;
      // A single Return is enough, because a skipped message asks for none.
      t.host.CallerSends("\r");
      t.Run([](Door& d) { IntroScreens(d); });
      // The line end matters in this search: the intro's own prompt has asterisks after "Hit
      // Return", so only the message's prompt could match.
      EXPECT_THAT(t.host.Sent(), Not(HasSubstr("Hit Return\r\n")));  // no message screen
      EXPECT_THAT(dir.Read("KZ-ZUZU.ERR"), HasSubstr(": TELLUSER.BBS is a"));
    }
    {
      TestDir dir;
      ASSERT_TRUE(odd.make(dir.path() + "/KZ.ANS"));
      TestCall t;
      t.host.KeepCarrier();
      // IntroScreens catches NotAPlainFile around TELLUSER.BBS only; from KZ.ANS it goes on to the
      // error trap.
      EXPECT_TRUE(t.Run([](Door& d) { IntroScreens(d); }));
      EXPECT_THAT(t.host.Sent(), StartsWith("One of the DB files probably corrupt\r\n"));
      std::string log = dir.Read("KZ-ZUZU.ERR");
      EXPECT_THAT(log, HasSubstr("DE Duvi ERROR 62 at line 0"));
      EXPECT_EQ(Count(log, "KZ.ANS is a"), 1) << log;  // told once, not twice
    }
  }
}

}  // namespace
}  // namespace kz
