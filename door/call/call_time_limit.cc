/*
 * Keeps the call's end as one clock second, from which the minutes left, the overrun and the
 * warnings are worked out.
 */
#include "door/call/call_time_limit.h"

#include "common/text.h"

namespace kz {

void CallTimeLimit::Begin(double now, int minutesAllowed) {
  start_ = now;
  end_ = now + (minutesAllowed - 1) * 60.0;
  on_ = true;
}

int64_t CallTimeLimit::MinutesLeft(double now) const { return FloorWhole((end_ - now) / 60); }

bool CallTimeLimit::Exceeded(double now) const { return on_ && now > end_; }

std::optional<int> CallTimeLimit::WarningDue(double now) {
  // Exactly 180 seconds before the end is too early; one second later 179 / 60 rounds down to 2.
  if (!on_ || now <= end_ - 180) return std::nullopt;
  int m = static_cast<int>(FloorWhole((end_ - now) / 60));
  if (m == lastWarned_) return std::nullopt;
  lastWarned_ = m;
  return m;
}

}  // namespace kz
