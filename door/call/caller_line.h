// The caller's line as the Terminal writes to it.
#pragma once

#include <memory>
#include <string_view>

#include "door/call/terminal.h"

namespace kz {

struct CallState;
struct Host;
class CallClock;
class Line;

// The line start-up opened for the call (a line that does nothing until
// then), whether a caller is on it, and how long a send may wait: no
// longer than the call lasts.
class CallerLine : public CallerSink {
 public:
  // The line held in `line` (start-up replaces it) of the call `call` on
  // `host`, its deadlines read on `clock`.
  CallerLine(std::unique_ptr<Line>& line, Host& host, const CallState& call, CallClock& clock)
      : line_(line), host_(host), call_(call), clock_(clock) {}

  bool OnLine() const override;
  void Send(std::string_view bytes) override;

 private:
  std::unique_ptr<Line>& line_;
  Host& host_;
  const CallState& call_;
  CallClock& clock_;
};

}  // namespace kz
