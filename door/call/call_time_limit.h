// The call's time limit: when the call is over, whether that is watched
// yet, and the warnings of its last minutes.
#pragma once

#include <cstdint>
#include <optional>

namespace kz {

// The second after which the call is over (a CallClock::Seconds value),
// watched from the end of start-up on; the sysop's arrows and a chat move it.
class CallTimeLimit {
 public:
  // Watches the limit of a call begun at `now` with `minutesAllowed`, one
  // of them kept in reserve.
  void Begin(double now, int minutesAllowed);

  // True once Begin has run.
  bool On() const { return on_; }
  // The second the call began at.
  double Start() const { return start_; }
  // The second after which the call is over.
  double End() const { return end_; }
  // Makes `end` the call's last second (a chat gives its time back).
  void SetEnd(double end) { end_ = end; }
  // Moves the end by `seconds` (the sysop's arrows).
  void Move(double seconds) { end_ += seconds; }

  // The whole minutes left at `now`, rounded down (negative once over):
  // what the sysop's status row shows.
  int64_t MinutesLeft(double now) const;
  // True when the limit is watched and `now` is past the end.
  bool Exceeded(double now) const;
  // The whole minutes left to warn of at `now`: in the last three minutes,
  // once for each count (a count just warned of gives nullopt).
  std::optional<int> WarningDue(double now);

 private:
  double start_ = 0;
  double end_ = 0;
  bool on_ = false;
  int lastWarned_ = 0;  // the minutes of the last warning
};

}  // namespace kz
