// The call's clock: every time and deadline of a call is read from it.
#pragma once

#include "common/calendar.h"

namespace kz {

struct Host;

// The time of day at its first reading, then counted on the host's steady
// clock, so deadlines survive midnight and any change of the wall clock;
// and the local date and time for what is dated.
class CallClock {
 public:
  // A clock on `host`, not read yet.
  explicit CallClock(Host& host) : host_(host) {}

  // Seconds since midnight of the call's first day, with fractions.
  double Timer();
  // Timer, whole seconds.
  double Seconds();
  // The local date and time now.
  DateTime Now() const;
  // Starts again from the wall clock's time of day at the next reading.
  void Restart() { started_ = false; }

 private:
  Host& host_;
  bool started_ = false;  // the wall clock has been read once
  double offset_ = 0;     // the call's clock less the steady clock
};

}  // namespace kz
