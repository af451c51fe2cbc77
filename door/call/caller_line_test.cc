#include "door/call/caller_line.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "door/call/call_clock.h"
#include "door/call/call_setup.h"
#include "door/call/call_time_limit.h"
#include "door/platform/fake_host.h"

namespace kz {
namespace {

// A line that records the send waits and the bytes it is given.
class WaitRecorder : public NullLine {
 public:
  explicit WaitRecorder(std::vector<double>& waits) : waits_(waits) {}
  void SetSendWait(double seconds) override { waits_.push_back(seconds); }

 private:
  std::vector<double>& waits_;
};

// A send waits the default until the time limit is known, then until the
// second after the call's end (moved by the sysop), however far the clock is.
TEST(CallerLine, ASendWaitsNoLongerThanTheCallLasts) {
  FakeHost host;
  CallClock clock(host);
  CallSetup call;
  call.connection = Connection::kStdio;
  CallTimeLimit limit;
  CallerLine caller(host, call, limit, clock);
  std::vector<double> waits;
  caller.Use(std::make_unique<WaitRecorder>(waits));
  EXPECT_TRUE(caller.OnLine());
  caller.Send("a");
  limit.Begin(clock.Seconds(), 2);  // over after 60 s
  host.AdvanceTo({2024, 9, 11, 12, 0, 10});
  caller.Send("b");
  limit.Move(300);
  caller.Send("c");
  EXPECT_EQ(waits, (std::vector<double>{kDefaultSendWait, 51, 351}));
}

// Taking the line away (to wrap it) leaves a line that does nothing, never
// none.
TEST(CallerLine, TakenLinesLeaveALineThatDoesNothing) {
  FakeHost host;
  CallClock clock(host);
  CallSetup call;
  call.connection = Connection::kStdio;
  CallTimeLimit limit;
  CallerLine caller(host, call, limit, clock);
  std::vector<double> waits;
  caller.Use(std::make_unique<WaitRecorder>(waits));
  std::unique_ptr<Line> taken = caller.Take();
  EXPECT_NE(taken, nullptr);
  caller.Send("x");  // to the line in its place
  EXPECT_TRUE(waits.empty());
  EXPECT_FALSE(caller.Get().DataWaiting());
}

}  // namespace
}  // namespace kz
