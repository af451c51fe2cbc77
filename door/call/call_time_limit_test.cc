#include "door/call/call_time_limit.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

namespace kz {
namespace {

// A call begun at second 400 with 11 minutes is over after second 1000 (one
// minute kept in reserve), warned of once a minute in its last three, and
// shows its minutes left rounded down.
TEST(CallTimeLimit, WarnsOnceAMinuteInTheLastThreeAndIsOverAfterItsEnd) {
  CallTimeLimit limit;
  EXPECT_FALSE(limit.Exceeded(5000));  // not watched before start-up's end
  EXPECT_EQ(limit.WarningDue(990), std::nullopt);
  limit.Begin(400, 11);
  EXPECT_EQ(limit.End(), 1000);
  struct Step {
    double now;
    std::optional<int> warning;
    bool over;
    int64_t minutesLeft;  // as the status row shows them
  } steps[] = {
      {400, std::nullopt, false, 10},
      {820, std::nullopt, false, 3},  // three minutes left exactly: no warning yet
      {821, 2, false, 2},
      {850, std::nullopt, false, 2},  // two minutes told once
      {881, 1, false, 1},
      {999, 0, false, 0},
      {1000, std::nullopt, false, 0},  // the last second still belongs to the call
      {1001, -1, true, -1},
  };
  for (const Step& s : steps) {
    EXPECT_EQ(limit.WarningDue(s.now), s.warning) << s.now;
    EXPECT_EQ(limit.Exceeded(s.now), s.over) << s.now;
    EXPECT_EQ(limit.MinutesLeft(s.now), s.minutesLeft) << s.now;
  }
}

// The sysop's arrows move the end; a warned minute is not warned again
// after the end moved back to it.
TEST(CallTimeLimit, MovedEndsKeepTheLastWarning) {
  CallTimeLimit limit;
  limit.Begin(0, 11);  // over after 600
  EXPECT_EQ(limit.WarningDue(481), 1);
  limit.Move(300);
  EXPECT_EQ(limit.WarningDue(480), std::nullopt);
  EXPECT_FALSE(limit.Exceeded(850));
  limit.Move(-300);
  EXPECT_EQ(limit.WarningDue(500), std::nullopt);  // still one minute: told already
  EXPECT_TRUE(limit.Exceeded(601));
}

}  // namespace
}  // namespace kz
