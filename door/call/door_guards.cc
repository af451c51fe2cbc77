/*
 * Keeps watch while a call runs: reading an answer and waiting both loop over the sysop's keys,
 * the carrier and the clock, sleeping in the host between rounds. The endings found here meet in
 * Quit, which sends what is held and closes the line before throwing CallEnded, so nothing after
 * such a check runs. Held output also goes out before a sleep, so the caller is not left waiting
 * for text already written.
 */
#include "door/call/door_guards.h"

#include <optional>

#include "common/text.h"
#include "door/call/call_clock.h"
#include "door/call/call_setup.h"
#include "door/call/call_time_limit.h"
#include "door/call/caller_line.h"
#include "door/call/line_input.h"
#include "door/call/output.h"
#include "door/call/status_rows.h"
#include "door/call/sysop_console.h"
#include "door/call/sysop_keys.h"
#include "door/platform/line.h"
#include "door/platform/local_screen.h"

namespace kz {

namespace {
constexpr int kIdleMinutes = 5;
}  // namespace

void DoorGuards::Wait(double seconds) {
  seconds *= host_.PauseScale();
  double target = clock_.Timer() + seconds;
  // Keys and carrier are served before the deadline is tested, so even a wait of 0 seconds looks
  // at them once.
  for (;;) {
    keys_.Serve();
    CheckCarrier();
    double now = clock_.Timer();
    if (now >= target) return;
    Refresh();
    host_.Wait(target - now, caller_.Get(), false);
  }
}

void DoorGuards::QuietPause(double seconds) {
  Refresh();
  double target = clock_.Timer() + seconds * host_.PauseScale();
  NullLine none;
  for (double now = clock_.Timer(); now < target; now = clock_.Timer()) {
    host_.Wait(target - now, none, false);
    // Keys pressed now are of no use to an ending call.
    while (console_.ReadKey() != Key::None) {
    }
  }
}

void DoorGuards::Refresh() { kz::Refresh(caller_, console_); }

void DoorGuards::ClearScreen() {
  kz::ClearScreen(console_, out_, call_, limit_.MinutesLeft(clock_.Seconds()));
}

void DoorGuards::CheckCarrier() {
  caller_.Send("");  // what was held goes before the check, as if sent at once
  if (!host_.EndRequested()) {
    // Without an end request a local call stops here; with one, local calls end too.
    if (!caller_.OnLine()) return;
    if (!caller_.Get().CarrierLost()) return;
  }
  LocalScreen& s = console_.Screen();
  s.Clear();
  for (int i = 0; i < 4; ++i) s.NewLine();
  s.SetColour(kPcLightRed, kPcBlack);
  std::string text = "Carrier Dropped - Returning to " + call_.bbsName;
  int width = 51 - static_cast<int>(call_.bbsName.size());
  // A board name of 7 letters gives 44 and so column 22; one of 60 gives -9, rounded down to -5
  // and then raised to 1.
  int col = width >= 0 ? width / 2 : -((1 - width) / 2);  // INT rounds down
  if (col < 1) col = 1;
  s.Locate(s.CursorRow(), col);
  s.Write(text);
  // Wait would call CheckCarrier again and start this ending over.
  QuietPause(3);
  Quit();
}

void DoorGuards::EndIfAsked() {
  if (host_.EndRequested()) CheckCarrier();
}

void DoorGuards::CloseLine() {
  caller_.Send("");  // what was held for the caller
  caller_.Get().Close();
}

void DoorGuards::Quit() {
  CloseLine();
  throw CallEnded{};
}

void DoorGuards::CheckTime() {
  // The limit goes first, so a call that is already over gets no warning.
  CheckTimeLimit();
  TimeWarning();
}

void DoorGuards::CheckTimeLimit() {
  if (!limit_.Exceeded(clock_.Seconds())) return;
  out_.Again(Colour::kRed);
  console_.Screen().Write("TIME LIMIT EXCEEDED!");
  console_.Screen().NewLine();
  caller_.Send("TIME LIMIT EXCEEDED!");
  Refresh();
  Quit();
}

void DoorGuards::TimeWarning() {
  std::optional<int> m = limit_.WarningDue(clock_.Seconds());
  if (!m) return;
  std::string text = "** You have" + NumberText(*m) + " minutes remaining! **";
  console_.Screen().Write(text);
  console_.Screen().NewLine();
  caller_.Send(text + "\n\a");
  out_.AgainAsLine();
}

Key DoorGuards::NextLocalKey() {
  keys_.Serve();
  return console_.TakeKept();
}

void DoorGuards::IdleEnd() {
  out_.EndLine();
  out_.Line("No input in " + std::to_string(kIdleMinutes) + " minutes!  Returning to BBS.");
  out_.EndLine();
  Wait(2);
  Quit();
}

std::string DoorGuards::ReadLine(std::string_view prompt, Align align) {
  LineInput& in = input_;
  out_.Prompt(prompt, align);
  in.answer.clear();
  // Set once for each prompt: typing does not extend it.
  in.idleDeadline = clock_.Seconds() + kIdleMinutes * 60;
  for (;;) {
    if (clock_.Seconds() > in.idleDeadline) IdleEnd();
    int c = in.TakeTypedAhead();
    if (c < 0) {
      CheckCarrier();
      Key k = NextLocalKey();
      if (k != Key::None) {
        if (!IsCharKey(k)) continue;  // extended keys are ignored
        c = static_cast<int>(k);
      } else if (caller_.OnLine() && caller_.Get().DataWaiting()) {
        c = caller_.Get().ReadChar();
      }
    }
    if (c < 0) {
      Refresh();
      // The idle test is a strict one on whole seconds, so it first succeeds one second after the
      // deadline; sleeping until then saves a useless round.
      double left = in.idleDeadline + 1 - clock_.Timer();
      host_.Wait(left > 0 ? left : 0, caller_.Get(), caller_.OnLine());
      continue;
    }
    if (c == 13) {
      out_.AnswerEnded();
      break;
    }
    if (c == 8 || c == 7) {
      if (!in.answer.empty()) {
        in.answer.pop_back();
        console_.Screen().Write(in.localErase);
        caller_.Send(in.remoteErase);
      }
      continue;
    }
    if (c < 32) continue;
    std::string ch(1, static_cast<char>(c));
    console_.Screen().Write(ch);
    caller_.Send(ch);
    if (in.answer.size() >= 255) continue;  // shown, not stored
    in.answer += ch;
    out_.Echoed(ch);
    // Typed-ahead characters skip the carrier check above, so this one notices a hang-up while
    // they are being echoed.
    CheckCarrier();
  }
  // Has to come before the return: typing "S;1;2" leaves "S" as this answer and keeps "1" and "2"
  // for the next prompts.
  in.SplitTypeAhead();
  out_.Forget();
  return in.answer;
}

}  // namespace kz
