// Tests only: a host whose clock, caller and sysop follow a script.
// Sleeping advances the fake clock at once; nothing really waits.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "door/platform/host.h"

namespace kz {

// The Host of in-process tests: scripted input, recorded output.
class FakeHost : public Host {
 public:
  explicit FakeHost(DateTime start = {2024, 9, 11, 12, 0, 0});  // a Wednesday, noon

  // The script, played in the order given: bytes the caller sends, keys
  // the sysop presses, pauses, and the caller hanging up. Each step is
  // reached once the steps before it are used up.
  void CallerSends(std::string bytes);       // queued caller input
  void SysopPresses(Key key);                // queued local key
  void SysopTypes(const std::string& text);  // one key per character
  void Elapse(double seconds);               // nothing happens for a while
  void CallerHangsUp();                      // carrier drops here
  // Carrier drops once queued input is used up and the door waits for more
  // (the default, so that no test can hang).
  void HangUpWhenInputRunsOut() { hangUpWhenDry_ = true; }
  // The caller stays on, silent, when the script runs out.
  void KeepCarrier() { hangUpWhenDry_ = false; }
  // SIGHUP or SIGTERM arrives at this point of the script.
  void SignalEnd();
  // From this point of the script the caller takes no more bytes: each
  // send waits out its whole send wait on the fake clock and is dropped.
  void CallerStopsReading();

  const std::string& Sent() const { return sent_; }  // every byte sent so far
  int Writes() const { return writes_; }             // the sends that carried them
  void ClearSent() {                                 // forgets them
    sent_.clear();
    writes_ = 0;
  }
  double ElapsedSeconds() const { return elapsed_; }  // fake time passed
  // Sets the wall clock to `t`; the monotonic clock is not moved (as when
  // the sysop or the network corrects the time).
  void SetNow(DateTime t);
  // Time passes until the wall clock shows `t` (later than now): both
  // clocks move on.
  void AdvanceTo(DateTime t);
  // The wall clock jumps by `seconds` (an hour either way for summer time)
  // at this point of the script, while the monotonic clock runs on.
  void JumpWallClock(double seconds);
  int Bells() const { return bells_; }  // local bells rung
  // The sysop's screen (its rows' text) as last shown.
  const std::string& Shown() const { return shown_; }
  // True when a screen drawn on the door's own terminal held `text`: once
  // TakeTerminal was called or a local or serial line was made, as the real
  // host draws there (never in a call whose terminal is the caller's).
  bool ShownOnTerminal(const std::string& text) const;
  int Shells() const { return shells_; }       // shells run
  bool Restored() const { return restored_; }  // Restore was called
  // The door's terminal is the sysop's screen (TakeTerminal, or a local or
  // serial line made).
  bool TerminalTaken() const { return terminalTaken_; }
  // Every line asked of MakeLine, in order.
  const std::vector<LineRequest>& LineRequests() const { return requests_; }
  // What a FOSSIL open answers (kFossilSignature: the connection is there).
  void SetFossilAnswer(int status) { fossilAnswer_ = status; }
  // The shell fails to start.
  void FailShell() { shellWorks_ = false; }
  // The sysop watches on a terminal (keys then count as pressed locally).
  void SetSysopTerminal(bool on) { terminal_ = on; }
  // Called each time the door waits for input (tests look at what is held then).
  std::function<void()> onInputWait;

  // Host
  DateTime Now() override;
  double Seconds() override { return elapsed_; }
  void Wait(double seconds, Line& line, bool forInput) override;
  Key ReadKey() override;
  bool HasSysopTerminal() const override { return terminal_; }
  void Show(const LocalScreen& screen) override;
  void Bell() override { ++bells_; }
  bool RunShell() override;
  bool EndRequested() override;
  std::unique_ptr<Line> MakeLine(const LineRequest& request) override;
  void TakeTerminal() override { terminalTaken_ = true; }
  void Restore() override { restored_ = true; }

  // Used by the fake line: a caller byte is next in the script,
  bool CallerByteWaiting();
  // takes it (-1 when none),
  int TakeCallerByte();
  // the caller has hung up,
  bool CarrierGone();
  // delivers bytes sent to the caller in one send (or waits `wait` seconds
  // and drops them, once the caller has stopped reading),
  void Deliver(std::string_view bytes, double wait);
  // drops the caller bytes waiting now,
  void Purge();
  // what an open of a FOSSIL line answers,
  int fossilAnswer() const { return fossilAnswer_; }
  // and whether the line is open.
  void NoteLineOpen(bool open) { lineOpen_ = open; }
  // True while a line made by this host is open.
  bool LineOpen() const { return lineOpen_; }

 private:
  // One step of the script.
  struct Step {
    enum Kind { kBytes, kKey, kDelay, kHangUp, kSignal, kJump, kStopReading } kind;
    std::string bytes;
    Key key = Key::None;
    double until = 0;  // kDelay: the elapsed time it lasts to; kJump: the jump
  };
  // Drops finished steps; the current step afterwards (nullptr: script done).
  // forInput: the door looks for input (steps after a used-up byte step
  // are reached only then).
  Step* Head(bool forInput = true);

  double startSeconds_;  // of the start, counted in days since an epoch
  double elapsed_ = 0;
  std::deque<Step> script_;
  std::string sent_;
  int writes_ = 0;
  std::string shown_;
  bool hangUpWhenDry_ = true;
  bool dry_ = false;  // the door found the script used up
  bool hungUp_ = false;
  bool signalled_ = false;
  bool notReading_ = false;
  bool terminal_ = true;
  bool restored_ = false;
  bool terminalTaken_ = false;
  std::vector<std::string> terminalFrames_;  // screens shown on the terminal
  bool lineOpen_ = false;
  bool shellWorks_ = true;
  int bells_ = 0, shells_ = 0, shows_ = 0;
  int fossilAnswer_ = kFossilSignature;
  std::vector<LineRequest> requests_;
};

}  // namespace kz
