#include "door/call/caller_line.h"

#include "door/call/call_clock.h"
#include "door/call/call_setup.h"
#include "door/call/call_time_limit.h"
#include "door/platform/host.h"

namespace kz {

std::unique_ptr<Line> CallerLine::Take() {
  std::unique_ptr<Line> line = std::move(line_);
  line_ = std::make_unique<NullLine>();
  return line;
}

bool CallerLine::OnLine() const { return CallerOnLine(call_); }

void CallerLine::Write(std::string_view bytes) {
  // Until the call's time is up (the time limit with the sysop's changes),
  // kDefaultSendWait before it is known.
  line_->SetSendWait(limit_.On() ? limit_.End() + 1 - clock_.Timer() : kDefaultSendWait);
  line_->Send(bytes);
  host_.SentToCaller();
}

}  // namespace kz
