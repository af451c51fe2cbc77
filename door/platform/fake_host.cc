/*
 * Plays a script of caller and sysop events against a fake clock and records what the door sends
 * and shows. Test calls append steps to script_; the door's checks for input, carrier and end
 * signal go through Head, which drops finished steps from the front and applies events such as a
 * hang-up as it passes them. Time moves when Wait or a send that nobody reads adds to elapsed_, or
 * when a test calls AdvanceTo. The wall clock is startSeconds_ plus elapsed_, so changing the
 * first moves the date without touching durations.
 */
#include "door/platform/fake_host.h"

#include <algorithm>
#include <cmath>

#include "door/platform/local_screen.h"

namespace kz {

namespace {

// Days from 1970-01-01 of a civil date, and back.
int64_t DaysFromCivil(int y, int m, int d) {
  // Years are counted from March, which puts the leap day last. For 2024-09-11: era 5, yoe 24, doy
  // 194, doe 8960, and so day 19977.
  y -= m <= 2;
  int64_t era = (y >= 0 ? y : y - 399) / 400;
  int64_t yoe = y - era * 400;
  int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

// The same steps undone: day 19977 becomes 739445, era 5, doe 8960, yoe 24, doy 194, mp 6, and so
// 2024-09-11.
void CivilFromDays(int64_t z, int& y, int& m, int& d) {
  z += 719468;
  int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  int64_t doe = z - era * 146097;
  int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  int64_t mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

double EpochSeconds(const DateTime& t) {
  return static_cast<double>(DaysFromCivil(t.year, t.month, t.day)) * 86400.0 + t.hour * 3600 +
         t.minute * 60 + t.second + t.fraction;
}

// The fake line: the script's bytes in, everything sent recorded.
class FakeLine : public Line {
 public:
  // The line keeps a reference, so the host must outlive it.
  explicit FakeLine(FakeHost& host) : host_(host) {}
  int Open(const LineRequest& r) override {
    open_ = true;
    host_.NoteLineOpen(true);
    bool answers = r.kind == LineRequest::kFossil || r.kind == LineRequest::kSocket ||
                   r.kind == LineRequest::kConnect;
    return answers ? host_.fossilAnswer() : 0;
  }
  void Send(std::string_view bytes) override {
    if (open_ && !host_.CarrierGone()) host_.Deliver(bytes, wait_);
  }
  void SetSendWait(double seconds) override { wait_ = seconds; }
  bool DataWaiting() override { return open_ && host_.CallerByteWaiting(); }
  int ReadChar() override { return open_ ? host_.TakeCallerByte() : -1; }
  bool CarrierLost() override { return open_ && host_.CarrierGone(); }
  void PurgeInput() override {
    if (open_) host_.Purge();
  }
  void Close() override {
    if (open_) host_.NoteLineOpen(false);
    open_ = false;
  }

 private:
  FakeHost& host_;
  bool open_ = false;
  double wait_ = kDefaultSendWait;
};

}  // namespace

FakeHost::FakeHost(DateTime start) : startSeconds_(EpochSeconds(start)) {}

// Elapsed time is taken off, so that adding it again in Now gives `t` at this moment.
void FakeHost::SetNow(DateTime t) { startSeconds_ = EpochSeconds(t) - elapsed_; }

void FakeHost::AdvanceTo(DateTime t) {
  double later = EpochSeconds(t) - (startSeconds_ + elapsed_);
  if (later > 0) elapsed_ += later;
}

void FakeHost::JumpWallClock(double seconds) {
  Step s{Step::kJump, ""};
  s.until = seconds;
  script_.push_back(s);
}

DateTime FakeHost::Now() {
  double s = startSeconds_ + elapsed_;
  // Floor, not truncation, so that a time before 1970 still falls in the right day, with a time of
  // day of zero or more.
  double days = std::floor(s / 86400.0);
  double inDay = s - days * 86400.0;
  DateTime t;
  CivilFromDays(static_cast<int64_t>(days), t.year, t.month, t.day);
  int whole = static_cast<int>(std::floor(inDay));
  t.hour = whole / 3600;
  t.minute = whole / 60 % 60;
  t.second = whole % 60;
  t.fraction = inDay - whole;
  return t;
}

void FakeHost::CallerSends(std::string bytes) {
  if (!bytes.empty()) script_.push_back({Step::kBytes, std::move(bytes)});
}

void FakeHost::SysopPresses(Key key) { script_.push_back({Step::kKey, "", key}); }

void FakeHost::SysopTypes(const std::string& text) {
  for (unsigned char c : text) SysopPresses(CharKey(c));
}

void FakeHost::Elapse(double seconds) {
  Step s{Step::kDelay, ""};
  s.until = seconds;  // made absolute when the step is reached
  s.bytes = "pending";
  script_.push_back(s);
}

void FakeHost::CallerStopsReading() { script_.push_back({Step::kStopReading, ""}); }

void FakeHost::Deliver(std::string_view bytes, double wait) {
  // Lets a CallerStopsReading step now at the front take effect before this send.
  Head(false);
  if (!notReading_) {
    sent_.append(bytes);
    ++writes_;
    return;
  }
  if (wait > 0) elapsed_ += wait;
}

void FakeHost::CallerHangsUp() { script_.push_back({Step::kHangUp, ""}); }
void FakeHost::SignalEnd() { script_.push_back({Step::kSignal, ""}); }

FakeHost::Step* FakeHost::Head(bool forInput) {
  while (!script_.empty()) {
    Step& s = script_.front();
    switch (s.kind) {
      case Step::kBytes:
        if (!s.bytes.empty()) return &s;
        // What follows the caller's last byte happens once the door looks
        // for more (so the echo of that byte still goes out).
        if (!forInput) return nullptr;
        break;
      case Step::kKey:
        if (s.key != Key::None) return &s;
        break;
      case Step::kDelay:
        // The length becomes an end time when the step is first reached: Elapse(5) reached at 12
        // elapsed seconds lasts until 17.
        if (s.bytes == "pending") {
          s.until += elapsed_;
          s.bytes.clear();
        }
        if (elapsed_ < s.until) return &s;
        break;
      case Step::kHangUp:
        hungUp_ = true;
        break;
      case Step::kSignal:
        signalled_ = true;
        break;
      case Step::kJump:
        startSeconds_ += s.until;
        break;
      case Step::kStopReading:
        notReading_ = true;
        break;
    }
    script_.pop_front();
  }
  return nullptr;
}

bool FakeHost::CallerByteWaiting() {
  Step* s = Head();
  if (s && s->kind == Step::kBytes) return true;
  // Marks that the door asked for input with nothing left, which CarrierGone turns into a hang-up
  // when hangUpWhenDry_ is set.
  if (!s) dry_ = true;
  return false;
}

int FakeHost::TakeCallerByte() {
  Step* s = Head();
  if (!s || s->kind != Step::kBytes) return -1;
  // Unsigned, so that byte 255 is not mistaken for the -1 of no byte. A step emptied here stays at
  // the front until Head next looks for input.
  int c = static_cast<unsigned char>(s->bytes[0]);
  s->bytes.erase(0, 1);
  return c;
}

bool FakeHost::CarrierGone() {
  Head(false);
  // The script is checked again, since a test may add steps after dry_ was set.
  return hungUp_ || (hangUpWhenDry_ && dry_ && script_.empty());
}

void FakeHost::Purge() {
  while (Step* s = Head()) {
    if (s->kind != Step::kBytes) break;
    // An emptied step is dropped by the next Head, so byte steps in a row all go, up to the first
    // key or unfinished delay.
    s->bytes.clear();
  }
}

Key FakeHost::ReadKey() {
  Step* s = Head();
  if (!s || s->kind != Step::kKey) return Key::None;
  Key k = s->key;
  s->key = Key::None;
  return k;
}

bool FakeHost::EndRequested() {
  Head(false);
  return signalled_;
}

void FakeHost::Wait(double seconds, Line&, bool forInput) {
  // Called before the script is looked at, so steps the hook adds count in this wait.
  if (forInput && onInputWait) onInputWait();
  Step* s = Head();
  if (s && s->kind == Step::kKey) return;
  if (s && s->kind == Step::kBytes && forInput) return;
  // The door notices a hang-up at its next check; a wait for nothing in
  // particular (a pause) still sleeps its time.
  if ((hungUp_ || signalled_ || CarrierGone()) && forInput) return;
  // Stops at the end of the delay: until 17 with 12 elapsed cuts a wait of 60 to 5.
  if (s && s->kind == Step::kDelay && s->until - elapsed_ < seconds) seconds = s->until - elapsed_;
  if (seconds < 0) seconds = 0;
  // A wait of nothing still lets the clock move, so that no loop can stall.
  elapsed_ += seconds > 0 ? seconds : 0.001;
}

void FakeHost::Show(const LocalScreen& screen) {
  ++shows_;
  shown_ = screen.Text();
  // A frame equal to the last one is not stored again.
  if (terminalTaken_ && (terminalFrames_.empty() || terminalFrames_.back() != shown_))
    terminalFrames_.push_back(shown_);
}

bool FakeHost::ShownOnTerminal(const std::string& text) const {
  return std::ranges::any_of(terminalFrames_, [&](const std::string& frame) {
    return frame.find(text) != std::string::npos;
  });
}

bool FakeHost::RunShell() {
  ++shells_;
  return shellWorks_;
}

std::unique_ptr<Line> FakeHost::MakeLine(const LineRequest& request) {
  requests_.push_back(request);
  if (request.kind == LineRequest::kNone || request.kind == LineRequest::kUart ||
      request.kind == LineRequest::kSerialHandle)
    terminalTaken_ = true;  // the real host takes the terminal for these
  if (request.kind == LineRequest::kNone) return std::make_unique<NullLine>();
  return std::make_unique<FakeLine>(*this);
}

}  // namespace kz
