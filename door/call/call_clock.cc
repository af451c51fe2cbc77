/*
 * Ties the time of day to the steady clock at the first Timer call; only Now follows later
 * wall-clock changes.
 */
#include "door/call/call_clock.h"

#include <cmath>

#include "door/platform/host.h"

namespace kz {

double CallClock::Timer() {
  double steady = host_.Seconds();
  if (!started_) {
    started_ = true;
    offset_ = SecondsOfDay(host_.Now()) - steady;
  }
  return steady + offset_;
}

double CallClock::Seconds() { return std::floor(Timer()); }

DateTime CallClock::Now() const { return host_.Now(); }

}  // namespace kz
