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

// A line that records the send waits it is given.
class WaitRecorder : public NullLine {
 public:
  explicit WaitRecorder(std::vector<double>& waits) : waits_(waits) {}
  void SetSendWait(double seconds) override { waits_.push_back(seconds); }

 private:
  std::vector<double>& waits_;
};

// A stdio caller's line on a fake host (noon), its line recording waits.
struct Caller {
  FakeHost host;
  CallClock clock{host};
  CallSetup call;
  CallTimeLimit limit;
  CallerLine line{host, call, limit, clock};
  std::vector<double> waits;

  Caller() {
    call.connection = Connection::kStdio;
    line.Use(std::make_unique<WaitRecorder>(waits));
  }
};

// A send waits the default until the time limit is known, then until the
// second after the call's end (moved by the sysop), however far the clock is.
TEST(CallerLine, ASendWaitsNoLongerThanTheCallLasts) {
  Caller c;
  EXPECT_TRUE(c.line.OnLine());
  c.line.Send("a");
  c.limit.Begin(c.clock.Seconds(), 2);  // over after 60 s
  c.host.AdvanceTo({2024, 9, 11, 12, 0, 10});
  c.line.Send("b");
  c.limit.Move(300);
  c.line.Send("c");
  EXPECT_EQ(c.waits, (std::vector<double>{kDefaultSendWait, 51, 351}));
}

// Taking the line away (to wrap it) leaves a line that does nothing, never
// none.
TEST(CallerLine, TakenLinesLeaveALineThatDoesNothing) {
  Caller c;
  std::unique_ptr<Line> taken = c.line.Take();
  EXPECT_NE(taken, nullptr);
  c.line.Send("x");  // to the line in its place
  EXPECT_TRUE(c.waits.empty());
  EXPECT_FALSE(c.line.Get().DataWaiting());
}

}  // namespace
}  // namespace kz
