#include "door/call/door_guards.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "door/call/output.h"
#include "door/call/test_call.h"

namespace kz {
namespace {

using ::testing::HasSubstr;

// Starts the call's clock afresh at `t` (60 minutes, as TestCall).
void StartAt(TestCall& t, DateTime when) {
  t.host.SetNow(when);
  t.door.clock.Restart();
  t.door.timeLimit.Begin(t.door.clock.Seconds(), 60);
}

// Prompts "? " `n` times; the answers.
std::vector<std::string> Answers(TestCall& t, int n, bool* ended = nullptr) {
  std::vector<std::string> answers;
  bool e = t.Run([&](Door& d) {
    for (int i = 0; i < n; ++i) {
      answers.push_back(d.Out.AskAsTyped("? "));
    }
  });
  if (ended) *ended = e;
  return answers;
}

TEST(InputLineTest, EditingAndEcho) {
  struct Case {
    std::string typed;
    std::string answer;
    std::string sent;  // after the prompt
  } cases[] = {
      {"HELLO\r", "HELLO", "HELLO\r\n"},
      // Backspace on nothing does nothing; 7 deletes like 8.
      {"\bAB\x07"
       "C\r",
       "AC", "AB\b \bC\r\n"},
      {"A\b\b\r", "", "A\b \b\r\n"},
      // Control characters are dropped, 8-bit bytes and 127 kept.
      {std::string("\0\x1b[A\xe9Z\x7f\r", 8), "[A\xe9Z\x7f", "[A\xe9Z\x7f\r\n"},
      // 300 characters: all echoed, the first 255 kept.
      {std::string(300, 'Q') + "\r", std::string(255, 'Q'), std::string(300, 'Q') + "\r\n"},
  };
  for (const Case& c : cases) {
    TestCall t;
    t.host.CallerSends(c.typed);
    EXPECT_EQ(Answers(t, 1), std::vector<std::string>{c.answer});
    EXPECT_EQ(t.host.Sent(), "? " + c.sent);
  }
}

TEST(InputLineTest, LocalEraseOnTheSysopScreen) {
  TestCall t;
  t.host.CallerSends("AB\bC\r");
  Answers(t, 1);
  EXPECT_EQ(t.screen.Row(1), "? AC");
}

TEST(InputLineTest, TypeAhead) {
  struct Case {
    std::string typed;
    std::vector<std::string> answers;
    std::string sent;
  } cases[] = {
      {"S;1;2\r", {"S", "1", "2"}, "? S;1;2\r\n? 1\r\n? 2\r\n"},
      // "T;" leaves one CR: the next prompt is answered empty at once.
      {"T;\rX\r", {"T", "", "X"}, "? T;\r\n? \r\n? X\r\n"},
  };
  for (const Case& c : cases) {
    TestCall t;
    t.host.CallerSends(c.typed);
    EXPECT_EQ(Answers(t, 3), c.answers);
    EXPECT_EQ(t.host.Sent(), c.sent);
  }
}

TEST(InputLineTest, CallerBytesNeverActAsSysopKeys) {
  TestCall t;
  // What terminals send for F10, F7, Up and Alt+D.
  t.host.CallerSends(
      "\x1b[21~\x1b[18~\x1b[A\x1b"
      "d\r");
  double end = t.door.timeLimit.End();
  bool ended = true;
  EXPECT_EQ(Answers(t, 1, &ended), std::vector<std::string>{"[21~[18~[Ad"});
  EXPECT_FALSE(ended);
  EXPECT_EQ(t.door.timeLimit.End(), end);
  EXPECT_EQ(t.host.Shells(), 0);
}

TEST(InputLineTest, IdleLimit) {
  struct Case {
    std::string typed;
    std::string sent;
  } cases[] = {
      {"", "? \r\nNo input in 5 minutes!  Returning to BBS.\r\n\r\n"},
      // The last echoed character is written once more, the line still open.
      {"AB", "? ABBNo input in 5 minutes!  Returning to BBS.\r\n\r\n"},
  };
  for (const Case& c : cases) {
    TestCall t;
    t.host.CallerSends(c.typed);
    t.host.KeepCarrier();
    bool ended = false;
    Answers(t, 1, &ended);
    EXPECT_TRUE(ended);
    EXPECT_EQ(t.host.Sent(), c.sent);
    // Past the five minutes (counted in whole seconds), then a 2-second pause.
    EXPECT_EQ(t.host.ElapsedSeconds(), 303);
  }
}

TEST(InputLineTest, IdleLimitSurvivesMidnight) {
  TestCall t;
  StartAt(t, {2024, 9, 11, 23, 58, 0});
  t.host.KeepCarrier();
  bool ended = false;
  Answers(t, 1, &ended);
  EXPECT_TRUE(ended);
  EXPECT_EQ(t.host.ElapsedSeconds(), 303);
  EXPECT_THAT(t.host.Sent(), HasSubstr("No input in 5 minutes!"));
}

TEST(InputLineTest, CarrierLossEndsWithTheLocalMessageOnly) {
  TestCall t;
  t.host.CallerSends("AB");
  t.host.CallerHangsUp();
  bool ended = false;
  Answers(t, 1, &ended);
  EXPECT_TRUE(ended);
  EXPECT_EQ(t.host.Sent(), "? AB");
  // Four empty lines, then centred on 80 columns from INT((51 - 7) / 2).
  EXPECT_EQ(t.screen.Row(5), std::string(21, ' ') + "Carrier Dropped - Returning to THE DEN");
  EXPECT_EQ(t.screen.At(5, 22).colour, 12);
  EXPECT_EQ(t.host.ElapsedSeconds(), 3);
}

TEST(InputLineTest, HangUpDuringTheFiveMinuteWaitEndsAtOnce) {
  TestCall t;
  t.host.Elapse(30);
  t.host.CallerHangsUp();
  bool ended = false;
  Answers(t, 1, &ended);
  EXPECT_TRUE(ended);
  EXPECT_EQ(t.host.ElapsedSeconds(), 33);
}

TEST(InputLineTest, EndSignalEndsLikeACarrierLoss) {
  TestCall t;
  t.host.CallerSends("A");
  t.host.SignalEnd();
  t.host.KeepCarrier();
  bool ended = false;
  Answers(t, 1, &ended);
  EXPECT_TRUE(ended);
  EXPECT_THAT(t.screen.Text(), HasSubstr("Carrier Dropped - Returning to THE DEN"));
  EXPECT_EQ(t.host.ElapsedSeconds(), 3);
}

TEST(PauseTest, SleepsItsTimeAndNoticesAHangUp) {
  {
    TestCall t;
    t.host.KeepCarrier();
    EXPECT_FALSE(t.Run([](Door& d) { d.Out.Wait(12.5); }));
    EXPECT_DOUBLE_EQ(t.host.ElapsedSeconds(), 12.5);
  }
  {
    TestCall t;
    t.host.Elapse(2);
    t.host.CallerHangsUp();
    EXPECT_TRUE(t.Run([](Door& d) { d.Out.Wait(10); }));
    EXPECT_EQ(t.host.ElapsedSeconds(), 5);  // 2, then the lost-carrier pause
  }
  {
    // A pause across midnight.
    TestCall t;
    StartAt(t, {2024, 9, 11, 23, 59, 59});
    t.host.KeepCarrier();
    EXPECT_FALSE(t.Run([](Door& d) { d.Out.Wait(3); }));
    EXPECT_DOUBLE_EQ(t.host.ElapsedSeconds(), 3);
  }
}

// 60 minutes from noon: the call is over after 12:59:00.
TEST(TimeLimitTest, WarningsThenTheEnd) {
  TestCall t;
  t.host.KeepCarrier();
  std::string sent[5];
  bool ended = t.Run([&](Door& d) {
    const DateTime at[5] = {{2024, 9, 11, 12, 56, 30},
                            {2024, 9, 11, 12, 56, 50},
                            {2024, 9, 11, 12, 57, 30},
                            {2024, 9, 11, 12, 58, 30},
                            {2024, 9, 11, 12, 59, 1}};
    for (int i = 0; i < 5; ++i) {
      t.host.AdvanceTo(at[i]);
      t.host.ClearSent();
      try {
        d.Out.Line(std::string(1, static_cast<char>('A' + i)));
      } catch (const CallEnded&) {
        sent[i] = t.host.Sent();
        throw;
      }
      sent[i] = t.host.Sent();
    }
  });
  EXPECT_TRUE(ended);
  EXPECT_EQ(sent[0], "A\r\n** You have 2 minutes remaining! **\n\aA\r\n");
  EXPECT_EQ(sent[1], "B\r\n");  // still 2: no second warning
  EXPECT_EQ(sent[2], "C\r\n** You have 1 minutes remaining! **\n\aC\r\n");
  EXPECT_EQ(sent[3], "D\r\n** You have 0 minutes remaining! **\n\aD\r\n");
  EXPECT_EQ(sent[4], "E\r\n\x1b[1;31;40mETIME LIMIT EXCEEDED!");
  EXPECT_THAT(t.screen.Text(), HasSubstr("** You have 1 minutes remaining! **\nC\n"));
  EXPECT_THAT(t.screen.Text(), HasSubstr("\nE\nETIME LIMIT EXCEEDED!"));
}

TEST(TimeLimitTest, FirstLookWithUnderAMinuteLeftGivesNoWarning) {
  TestCall t;
  t.host.AdvanceTo({2024, 9, 11, 12, 58, 30});
  t.Run([](Door& d) { d.Out.Line("A"); });
  EXPECT_EQ(t.host.Sent(), "A\r\n");
}

TEST(TimeLimitTest, SurvivesMidnight) {
  TestCall t;
  StartAt(t, {2024, 9, 11, 23, 30, 0});  // over after 00:29:00
  t.host.KeepCarrier();
  std::string warned;
  bool ended = t.Run([&](Door& d) {
    t.host.AdvanceTo({2024, 9, 12, 0, 10, 0});
    d.Out.Line("A");
    t.host.AdvanceTo({2024, 9, 12, 0, 26, 30});
    d.Out.Line("B");
    warned = t.host.Sent();
    t.host.AdvanceTo({2024, 9, 12, 0, 29, 1});
    d.Out.Line("C");
  });
  EXPECT_TRUE(ended);
  EXPECT_EQ(warned, "A\r\nB\r\n** You have 2 minutes remaining! **\n\aB\r\n");
  EXPECT_THAT(t.host.Sent(), testing::EndsWith("TIME LIMIT EXCEEDED!"));
}

TEST(ClockTest, CountsOnPastMidnight) {
  TestCall t;
  StartAt(t, {2024, 12, 31, 23, 59, 58});
  EXPECT_EQ(t.door.clock.Seconds(), 86398);
  t.host.AdvanceTo({2025, 1, 1, 0, 0, 3});
  EXPECT_EQ(t.door.clock.Seconds(), 86403);
}

// The wall clock jumps an hour forward or back (summer time, a manual or
// network correction) in the middle of a call: no deadline moves. The
// pause lasts its time, the idle limit comes after five minutes, and a
// 59-minute call ends after 59 minutes, not 15 seconds or an hour late.
TEST(ClockJumpTest, NoDeadlineMoves) {
  for (double jump : {3600.0, -3600.0}) {
    SCOPED_TRACE(jump);
    {
      TestCall t;
      t.host.KeepCarrier();
      t.host.Elapse(1);
      t.host.JumpWallClock(jump);
      EXPECT_FALSE(t.Run([](Door& d) { d.Out.Wait(3); }));
      EXPECT_DOUBLE_EQ(t.host.ElapsedSeconds(), 3);
    }
    {
      TestCall t;
      t.host.KeepCarrier();
      t.host.Elapse(10);
      t.host.JumpWallClock(jump);
      bool ended = false;
      Answers(t, 1, &ended);
      EXPECT_TRUE(ended);
      EXPECT_THAT(t.host.Sent(), HasSubstr("No input in 5 minutes!"));
      EXPECT_NEAR(t.host.ElapsedSeconds(), 5 * 60 + 1 + 2, 1.5);  // then the 2-second pause
    }
    {
      TestCall t;
      t.host.KeepCarrier();
      t.host.Elapse(15);
      t.host.JumpWallClock(jump);
      std::vector<double> shownAt;
      bool ended = t.Run([&](Door& d) {
        for (;;) {
          d.Out.Line("tick");
          shownAt.push_back(t.host.ElapsedSeconds());
          d.Out.Wait(30);
        }
      });
      EXPECT_TRUE(ended);
      EXPECT_THAT(t.host.Sent(), testing::EndsWith("TIME LIMIT EXCEEDED!"));
      // Over after 59 minutes: the last tick past 59 * 60 seconds ended it.
      ASSERT_FALSE(shownAt.empty());
      EXPECT_LE(shownAt.back(), 59 * 60);
      EXPECT_GT(t.host.ElapsedSeconds(), 59 * 60);
      EXPECT_LT(t.host.ElapsedSeconds(), 59 * 60 + 31);
    }
  }
}

}  // namespace
}  // namespace kz
