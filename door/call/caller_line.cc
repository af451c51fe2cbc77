#include "door/call/caller_line.h"

#include "door/call/door.h"
#include "door/platform/host.h"
#include "door/platform/line.h"

namespace kz {

bool CallerLine::OnLine() const { return CallerOnLine(call_); }

void CallerLine::Send(std::string_view bytes) {
  // Until the call's time is up (the time limit with the sysop's changes),
  // kDefaultSendWait before it is known.
  line_->SetSendWait(call_.timeChecksOn ? call_.endTime + 1 - clock_.Timer() : kDefaultSendWait);
  line_->Send(bytes);
  host_.SentToCaller();
}

}  // namespace kz
