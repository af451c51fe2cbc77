/*
 * Drives the sysop's trapped keys through simulated calls. Presses, typed characters and elapsed
 * seconds are queued on the test host, and Ask or Run then lets the door meet them at a prompt or
 * a new screen. The results are read where an action shows: the bytes sent to the caller, the rows
 * of the sysop's screen and the end of the call's time limit. The queue's order is part of each
 * case, since a chat discards what the caller typed before it opened.
 */
#include "door/call/sysop_keys.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "common/test_dir.h"
#include "door/call/output.h"
#include "door/call/test_call.h"

namespace kz {
namespace {

using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::StartsWith;

const std::string kGreen = "\x1b[1;32;40m", kRed = "\x1b[1;31;40m", kBlue = "\x1b[1;34;40m",
                  kYellow = "\x1b[1;33;40m", kWhite = "\x1b[1;37;40m";

// One prompt "? "; the answer (and whether the call ended).
std::string Ask(TestCall& t, bool* ended = nullptr) {
  std::string answer;
  bool e = t.Run([&](Door& d) { answer = d.Out.AskAsTyped("? "); });
  if (ended) *ended = e;
  return answer;
}

// The clear code, a line end each from Line and EndLine, the green notice with its own, and one
// more EndLine. The F8 hint is missing because it goes to the sysop's screen alone.
const std::string kChatOpening = "\x1b[2J\r\n\r\n" + kGreen + "Sysop CHAT active...\r\n\r\n";
// The last of the three final line ends belongs to the saved line, which is written back empty
// when no text was open.
const std::string kChatClosing =
    "\r\n" + kGreen + "Sysop CHAT Deactivated.  Press <ENTER> to continue...\r\n\r\n\r\n";

// Plays one exchange for three ways out: F8, Esc and a key without an action. Esc needs its own
// test in the chat loop because it counts as a character key.
TEST(SysopChatTest, BothSidesTypeThenTheSysopLeaves) {
  for (Key leave : {Key::F8, Key::Esc, Key::Other}) {
    TestCall t;
    t.host.CallerSends("AB");  // typed before the chat: discarded
    t.host.SysopPresses(Key::F7);
    // The chat purges the caller's input as it opens; the second places "hi" after that purge.
    t.host.Elapse(1);
    t.host.CallerSends("hi\x1b");  // the caller's Esc is only a character
    t.host.SysopTypes("yo");
    t.host.SysopPresses(leave);
    t.host.CallerSends("Z\r");
    // "AB" was already echoed, but the end of the chat clears the answer, so only what follows
    // counts.
    EXPECT_EQ(Ask(t), "Z");
    // The line found when the chat began (the last echoed "B") is written
    // again at its end.
    std::string closing = kChatClosing.substr(0, kChatClosing.size() - 2) + "B\r\n";
    // The colour code is repeated before each character because ChatKey handles them one at a
    // time, even when the side has not changed.
    EXPECT_EQ(t.host.Sent(), "? AB" + kChatOpening + kRed + "h" + kRed + "i" + kRed + "\x1b" +
                                 kBlue + "y" + kBlue + "o" + closing + "Z\r\n");
    EXPECT_THAT(t.screen.Text(), HasSubstr("Sysop, press F8 to exit."));
    EXPECT_THAT(t.screen.Text(), HasSubstr("hi\x1byo"));
  }
}

// Both texts fill 72 columns, 60 + 1 + 11 and 59 + 1 + 12, which leaves the cursor at 73, the
// first column where ChatWordWrap acts. The words lie on either side of its limit: 11 is below 12
// and moves, 12 stays.
TEST(SysopChatTest, WordWrapAtColumn72) {
  struct Case {
    int blanksBefore;  // 'a's before the blank
    int word;          // length of the word that crosses column 72
    std::string row4, row5;
    std::string sentTail;  // what ends the chat text on the line
  } cases[] = {
      // Eleven letters crossing: erased on both sides, moved to the next line.
      {60, 11, std::string(60, 'a'), std::string(11, 'b'), "\r\n" + std::string(11, 'b')},
      // Twelve: they stay, the line breaks after them.
      {59, 12, std::string(59, 'a') + " " + std::string(12, 'b'), "", kRed + "b\r\n"},
  };
  for (const Case& c : cases) {
    TestCall t;
    t.host.SysopPresses(Key::F7);
    t.host.Elapse(1);
    t.host.CallerSends(std::string(c.blanksBefore, 'a') + " " + std::string(c.word, 'b'));
    t.host.Elapse(1);
    t.host.SysopPresses(Key::F8);
    t.host.CallerSends("\r");
    Ask(t);
    // Chat text begins on row 4, below the notice, the F8 hint and a blank row.
    EXPECT_EQ(t.screen.Row(4), c.row4) << c.word;
    EXPECT_EQ(t.screen.Row(5), c.row5) << c.word;
    std::string sent = t.host.Sent();
    // Cuts off the closing and the line end of the caller's Enter, leaving what was sent before
    // the chat ended.
    sent = sent.substr(0, sent.size() - kChatClosing.size() - 2);
    EXPECT_THAT(sent, EndsWith(c.sentTail)) << c.word;
    size_t erased = 0;
    for (size_t at = sent.find("\b \b"); at != std::string::npos; at = sent.find("\b \b", at + 1))
      ++erased;
    EXPECT_EQ(erased, c.word == 11 ? 11u : 0u);
  }
}

TEST(SysopChatTest, ChatTimeIsNotChargedButArrowsCount) {
  TestCall t;
  t.host.SysopPresses(Key::F7);
  t.host.Elapse(600);
  t.host.SysopPresses(Key::Up);
  t.host.Elapse(1);
  t.host.SysopPresses(Key::F8);
  t.host.CallerSends("\r");
  // Taken before Ask plays the queue, so the 601 seconds of chat still lie ahead. Chat then sets
  // the end to the present plus the seconds saved at its start plus the 300 that Up added.
  double left = t.door.timeLimit.End() - t.door.clock.Seconds();
  Ask(t);
  EXPECT_EQ(t.door.timeLimit.End() - t.door.clock.Seconds(), left + 300);
  // The idle limit starts again at four minutes from the chat's end.
  EXPECT_EQ(t.door.input.idleDeadline, t.door.clock.Seconds() + 240);
}

TEST(SysopChatTest, NoChatInALocalCallNorInsideAChat) {
  {
    TestCall t;
    t.door.call.connection = Connection::kLocal;
    t.host.SysopPresses(Key::F7);
    t.host.SysopTypes("A\r");
    // Run reports F7 as handled even with no caller on line, so the key is not kept and the prompt
    // sees only the letter.
    EXPECT_EQ(Ask(t), "A");
    EXPECT_THAT(t.screen.Text(), Not(HasSubstr("CHAT")));
  }
  {
    TestCall t;
    t.host.SysopPresses(Key::F7);
    t.host.SysopPresses(Key::F7);
    t.host.SysopPresses(Key::F8);
    t.host.CallerSends("\r");
    Ask(t);
    size_t chats = 0;
    for (size_t at = t.host.Sent().find("CHAT active"); at != std::string::npos;
         at = t.host.Sent().find("CHAT active", at + 1))
      ++chats;
    // The chat loop skips the second F7 before asking Run, so the notice goes out once and a
    // single F8 is enough to leave.
    EXPECT_EQ(chats, 1u);
  }
}

// The chat loop checks the carrier on each turn that finds no caller data, so a hang-up ends the
// call without a key from the sysop.
TEST(SysopChatTest, CallerHangsUpDuringTheChat) {
  TestCall t;
  t.host.SysopPresses(Key::F7);
  t.host.Elapse(5);
  t.host.CallerHangsUp();
  bool ended = false;
  Ask(t, &ended);
  EXPECT_TRUE(ended);
  EXPECT_THAT(t.screen.Text(), HasSubstr("Carrier Dropped - Returning to THE DEN"));
}

TEST(SysopKeysTest, ReturnToBbs) {
  TestCall t;
  t.host.SysopPresses(Key::F10);
  t.host.KeepCarrier();
  bool ended = false;
  Ask(t, &ended);
  EXPECT_TRUE(ended);
  // No line end separates red from yellow: Text leaves its half of the line open and Line
  // completes it with the board's name.
  EXPECT_EQ(t.host.Sent(),
            "? \r\n\r\n" + kRed + "Sysop has requested that you return to " + kYellow +
                "THE DEN\r\n\r\n\r\n" + kWhite +
                "\xAE Closing the Door and Returning to BBS -- Please Wait \xAF\r\n");
}

TEST(SysopKeysTest, ArrowsMoveTheEndAndTheStatusRow) {
  TestCall t;
  t.host.KeepCarrier();
  double end = t.door.timeLimit.End();
  // Brings up the status rows first, because the arrows rewrite only the minutes on them.
  t.Run([](Door& d) { d.Out.NewScreen(); });
  EXPECT_EQ(t.screen.Row(24).substr(59), "Time Left: 59 Min");
  t.host.SysopPresses(Key::Up);
  t.host.SysopPresses(Key::Up);
  t.host.SysopTypes("\r");
  Ask(t);
  EXPECT_EQ(t.door.timeLimit.End(), end + 600);
  // The new minutes go at column 76, over the end of the old text.
  EXPECT_EQ(t.screen.Row(24).substr(59), "Time Left: 59 Mi 69");
  // Column 78 holds the 9 of " 69": the number is written from column 76 with a blank in front.
  EXPECT_EQ(t.screen.At(24, 78).colour, 1);
  EXPECT_EQ(t.screen.At(24, 78).background, 7);
  t.host.SysopPresses(Key::Down);
  t.host.SysopTypes("\r");
  Ask(t);
  EXPECT_EQ(t.door.timeLimit.End(), end + 300);
  EXPECT_EQ(t.screen.Row(24).substr(59), "Time Left: 59 Mi 64");
  EXPECT_EQ(t.host.Sent().find("64"), std::string::npos);  // nothing tells the caller
}

TEST(SysopKeysTest, MinutesLeftRoundDown) {
  TestCall t;
  t.host.KeepCarrier();
  t.Run([](Door& d) { d.Out.NewScreen(); });
  t.host.AdvanceTo({2024, 9, 11, 12, 54, 30});  // four and a half minutes left
  t.host.SysopPresses(Key::Down);
  t.host.SysopTypes("\r");
  Ask(t);
  // Four and a half minutes less five is minus a half, which rounds down to -1; dropping the
  // fraction would show 0. The sign takes the column of the leading blank.
  EXPECT_EQ(t.screen.Row(24).substr(75, 2), "-1");
}

TEST(SysopKeysTest, DosShell) {
  TestCall t;
  t.host.SysopPresses(Key::AltD);
  t.host.CallerSends("Z\r");
  EXPECT_EQ(Ask(t), "Z");
  EXPECT_EQ(t.host.Shells(), 1);
  // The hint to type EXIT is absent, as Shell writes it to the sysop's screen only.
  EXPECT_EQ(t.host.Sent(), "? \r\n\r\n" + kYellow +
                               "Sysop has dropped to DOS.  Please wait...\r\n" + kYellow +
                               std::string(79, ' ') + "\r\n\r\n" + kYellow +
                               "Sysop has returned from DOS, You may now resume...\r\n \r\nZ\r\n");
}

TEST(SysopKeysTest, ShellThatCannotStartIsARunTimeError) {
  TestDir dir;  // the error log goes here
  TestCall t;
  // RunShell's failure is thrown as a RunTimeError from inside the prompt, which ends the call
  // with the error's text sent to the caller.
  t.host.FailShell();
  t.host.SysopPresses(Key::AltD);
  t.host.KeepCarrier();
  bool ended = false;
  Ask(t, &ended);
  EXPECT_TRUE(ended);
  EXPECT_THAT(t.host.Sent(), HasSubstr("File not found\r\n"));
}

// The title keeps column 33 while the name is short, so name and gap together make 31 columns: 10
// + 21 for JOHN SMITH, 3 + 28 for ANN.
TEST(StatusRowsTest, Layout) {
  struct Case {
    std::string caller;
    bool fossil;  // configuration line 1 FOSSIL
    int irq;
    std::string row24, row25;
  } cases[] = {
      {"JOHN SMITH", false, 0,
       " JOHN SMITH" + std::string(21, ' ') + "DE Duvi 1.80" + std::string(15, ' ') +
           "Time Left: 59 Min",
       " ComPort = 1    IRQ=Default  DTE = 38400    [F7]=Chat      [F10]=Return to BBS"},
      // A long name pushes the title to one blank after it.
      {std::string(35, 'N'), true, 0,
       " " + std::string(35, 'N') + " DE Duvi 1.80" + std::string(10, ' ') + "Time Left: 59 Min",
       " ComPort = 1    Fossil       DTE = 38400    [F7]=Chat      [F10]=Return to BBS"},
      {"ANN", false, 5,
       " ANN" + std::string(28, ' ') + "DE Duvi 1.80" + std::string(15, ' ') + "Time Left: 59 Min",
       " ComPort = 1    IRQ = 5      DTE = 38400    [F7]=Chat      [F10]=Return to BBS"},
  };
  for (const Case& c : cases) {
    TestCall t;
    SetCallerName(t.door.call, c.caller);
    t.door.call.lineOne = {c.fossil, c.irq};
    t.Run([](Door& d) { d.Out.NewScreen(); });
    EXPECT_EQ(t.screen.Row(24), c.row24);
    EXPECT_EQ(t.screen.Row(25), c.row25);
    // Column 80 lies beyond the 79 blanks, so its colours show that the separate last blank was
    // written.
    EXPECT_EQ(t.screen.At(25, 80).background, 1);
    EXPECT_EQ(t.screen.At(25, 80).colour, 14);
  }
}

}  // namespace
}  // namespace kz
