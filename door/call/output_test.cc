#include "door/call/output.h"

#include <gtest/gtest.h>

#include <vector>

#include "door/call/caller_terminal.h"
#include "door/call/startup.h"
#include "door/call/test_call.h"

namespace kz {
namespace {

TEST(OutputTest, PutSendsLineWithCrLfAndShowsItLocally) {
  TestCall t;
  EXPECT_FALSE(t.Run([](Door& d) { d.Out.Line("HELLO"); }));
  EXPECT_EQ(t.host.Sent(), "HELLO\r\n");
  EXPECT_EQ(t.screen.Row(1), "HELLO");
  EXPECT_EQ(t.screen.CursorRow(), 2);
}

TEST(OutputTest, CentringTable) {
  struct Case {
    std::string in;
    std::string out;
  } cases[] = {
      {"x" + std::string(60, 'A'), std::string(10, ' ') + std::string(60, 'A')},
      {"x" + std::string(79, 'A'), std::string(79, 'A')},
      {"x" + std::string(85, 'A'), std::string(85, 'A')},
      {"x", std::string(40, ' ')},
      {"XAB", "XAB"},
      {"ab", "ab"},
  };
  for (const auto& c : cases) {
    TestCall t;
    t.Run([&](Door& d) { d.Out.Line(c.in, Align::kMarked); });
    EXPECT_EQ(t.host.Sent(), c.out + "\r\n") << c.in;
  }
}

TEST(OutputTest, ColourIdiomSendsCodeThenTextThenLineEnd) {
  TestCall t;
  t.Run([](Door& d) {
    d.Out.Line(Colour::kRed, "RED");
    d.Out.Line("STILL");
  });
  EXPECT_EQ(t.host.Sent(), "\x1b[1;31;40mRED\r\nSTILL\r\n");
  EXPECT_EQ(t.screen.At(2, 1).colour, 12);
}

// A line goes to the caller in one write, its colours, text pieces and
// line end together; a prompt (no line end) goes out, whole, before the
// door waits. The bytes are those of writing each piece at once.
TEST(OutputTest, OneWriteALine) {
  TestCall t;
  t.Run([](Door& d) {
    for (int i = 0; i < 3; ++i) {
      d.Out.Text(Colour::kYellow, "NAME");
      d.Out.Line(Colour::kWhite, " 12");
    }
    d.Out.Text("ONE ");
    d.Out.Line("LINE");
    d.Out.Text(Colour::kBlue, "Hit Return");
    d.Out.Wait(1);
  });
  std::string line = "\x1b[1;33;40mNAME\x1b[1;37;40m 12\r\n";
  EXPECT_EQ(t.host.Sent(), line + line + line + "ONE LINE\r\n\x1b[1;34;40mHit Return");
  EXPECT_EQ(t.host.Writes(), 5);
}

TEST(OutputTest, PlainCallerGetsNoColourButStillTheClearCode) {
  TestCall t;
  t.door.Out.UseColours(TerminalType::kPlain);
  t.Run([](Door& d) {
    d.Out.Line(Colour::kGreen, "GREEN");
    d.Out.NewScreen();
  });
  EXPECT_EQ(t.host.Sent().substr(0, 7), "GREEN\r\n");
  EXPECT_EQ(t.host.Sent().substr(7, 6), "\x1b[2J\r\n");
  EXPECT_EQ(t.host.Sent().find("\x1b[1"), std::string::npos);
}

TEST(OutputTest, TextLeftOpenJoinsTheNextLine) {
  TestCall t;
  t.Run([](Door& d) {
    d.Out.Text("ONE ");
    d.Out.Line("TWO");
  });
  EXPECT_EQ(t.host.Sent(), "ONE TWO\r\n");
  EXPECT_EQ(t.screen.Row(1), "ONE TWO");
}

TEST(InputTest, TypeAheadAnswersLaterPrompts) {
  TestCall t;
  t.host.CallerSends("S;1;2\r");
  std::vector<std::string> answers;
  EXPECT_FALSE(t.Run([&](Door& d) {
    for (int i = 0; i < 3; ++i) {
      answers.push_back(d.Out.AskAsTyped("? "));
    }
  }));
  EXPECT_EQ(answers, (std::vector<std::string>{"S", "1", "2"}));
}

// A caller with a two-minute allowance stops reading in the middle of a
// screen: the door waits for the caller no longer than the call lasts (the
// one minute start-up leaves it), then ends it at the limit; the farewell's
// "TIME LIMIT EXCEEDED!" is tried once and dropped. Before the stop every
// byte arrives.
TEST(SendWaitTest, ACallerWhoStopsReadingEndsAtTheLimit) {
  TestCall t;
  t.door.call.minutesAllowed = 2;
  BeginCall(t.door);
  t.host.KeepCarrier();
  t.host.Elapse(10);
  t.host.CallerStopsReading();
  int lines = 0;
  bool ended = t.Run([&](Door& d) {
    for (;; ++lines) {
      d.Out.Line("line " + std::to_string(lines));
      d.Out.Wait(0.25);
    }
  });
  EXPECT_TRUE(ended);
  EXPECT_NEAR(t.host.ElapsedSeconds(), 61, 0.5);  // the second after the limit
  EXPECT_EQ(t.host.Sent().find("TIME LIMIT EXCEEDED!"), std::string::npos);
  EXPECT_NE(t.host.Sent().find("line 39\r\n"), std::string::npos);  // 10 s of lines arrived
  EXPECT_EQ(t.host.Sent().find("line 41"), std::string::npos);
  EXPECT_NE(t.screen.Text().find("TIME LIMIT EXCEEDED!"), std::string::npos);
}

}  // namespace
}  // namespace kz
