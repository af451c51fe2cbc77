// The caller's line as the call holds it and the Terminal writes to it.
#pragma once

#include <memory>
#include <string_view>

#include "door/call/terminal.h"
#include "door/platform/line.h"

namespace kz {

struct CallSetup;
struct Host;
class CallClock;
class CallTimeLimit;

// The call's line (a line that does nothing until start-up opens one),
// whether a caller is on it, and how long a send may wait: no longer than
// the call lasts.
class CallerLine : public CallerSink {
 public:
  // No line yet for the call `call` on `host`; a send waits until `limit`
  // (read on `clock`) is over.
  CallerLine(Host& host, const CallSetup& call, const CallTimeLimit& limit, CallClock& clock)
      : line_(std::make_unique<NullLine>()),
        host_(host),
        call_(call),
        limit_(limit),
        clock_(clock) {}

  // The line the call uses now.
  Line& Get() { return *line_; }
  // Makes `line` the call's line.
  void Use(std::unique_ptr<Line> line) { line_ = std::move(line); }
  // The call's line, taken away (to be wrapped and put back), a line that
  // does nothing left in its place.
  std::unique_ptr<Line> Take();

  bool OnLine() const override;

 protected:
  void Write(std::string_view bytes) override;

 private:
  std::unique_ptr<Line> line_;  // never empty
  Host& host_;
  const CallSetup& call_;
  const CallTimeLimit& limit_;
  CallClock& clock_;
};

}  // namespace kz
