/*
 * Reads the caller's typed lines and passes time during a call, while watching for its end.
 * InputLine takes typed-ahead characters first, then the sysop's keys, then the caller's line, and
 * echoes what it accepts to both sides. Pause serves the sysop's keys and checks the carrier as it
 * waits. A lost carrier, an exceeded time limit or an idle prompt leads to QuitDoor.
 */
#include "door/call/input.h"

#include <optional>

#include "common/text.h"
#include "door/call/output.h"
#include "door/call/startup.h"
#include "door/call/status_rows.h"
#include "door/call/sysop_keys.h"
#include "door/platform/host.h"
#include "door/platform/line.h"
#include "door/platform/local_screen.h"

namespace kz {

namespace {
constexpr int kIdleMinutes = 5;
}  // namespace

void Pause(Door& d, double seconds) {
  seconds *= d.host.PauseScale();
  double target = d.clock.Timer() + seconds;
  // The target is tested after the keys and the carrier, so even a pause of zero seconds serves
  // both once. A wait that ends early just goes round again for the time left.
  for (;;) {
    ServeSysopKeys(d);
    CheckCarrier(d);
    double now = d.clock.Timer();
    if (now >= target) return;
    Refresh(d);
    d.host.Wait(target - now, d.caller.Get(), false);
  }
}

void QuietPause(Door& d, double seconds) {
  Refresh(d);
  double target = d.clock.Timer() + seconds * d.host.PauseScale();
  // CheckCarrier calls this function, so it waits on no line and does not check the carrier; using
  // Pause there would lead back into CheckCarrier.
  NullLine none;
  for (double now = d.clock.Timer(); now < target; now = d.clock.Timer()) {
    d.host.Wait(target - now, none, false);
    // Keys pressed now are of no use to an ending call.
    while (d.host.ReadKey() != Key::None) {
    }
  }
}

void CheckCarrier(Door& d) {
  d.Out.Send("");  // what was held goes before the check, as if sent at once
  // A request to end the door takes the same way out as a lost carrier, even in a local call,
  // which otherwise returns here.
  if (!d.host.EndRequested()) {
    if (!CallerOnLine(d.call)) return;
    if (!d.caller.Get().CarrierLost()) return;
  }
  LocalScreen& s = d.screen;
  s.Clear();
  for (int i = 0; i < 4; ++i) s.NewLine();
  s.SetColour(kPcLightRed, kPcBlack);
  std::string text = "Carrier Dropped - Returning to " + d.call.bbsName;
  // The 31-character text is centred with the name: "THE DEN" (7) gives width 44 and column 22. A
  // 54-character name gives -3, rounded down to -2, and the next line raises that to 1.
  int width = 51 - static_cast<int>(d.call.bbsName.size());
  int col = width >= 0 ? width / 2 : -((1 - width) / 2);  // INT rounds down
  if (col < 1) col = 1;
  s.Locate(s.CursorRow(), col);
  s.Write(text);
  QuietPause(d, 3);
  QuitDoor(d);
}

void CheckTimeLimit(Door& d) {
  if (!d.timeLimit.Exceeded(d.clock.Seconds())) return;
  d.Out.Again(Colour::kRed);
  d.screen.Write("TIME LIMIT EXCEEDED!");
  d.screen.NewLine();
  d.Out.Send("TIME LIMIT EXCEEDED!");
  Refresh(d);
  QuitDoor(d);
}

void TimeWarning(Door& d) {
  std::optional<int> m = d.timeLimit.WarningDue(d.clock.Seconds());
  if (!m) return;
  std::string text = "** You have" + NumberText(*m) + " minutes remaining! **";
  d.screen.Write(text);
  d.screen.NewLine();
  d.Out.Send(text + "\n\a");
  d.Out.AgainAsLine();
}

Key NextLocalKey(Door& d) {
  ServeSysopKeys(d);
  return d.console.TakeKept();
}

namespace {

[[noreturn]] void IdleEnd(Door& d) {
  d.Out.EndLine();
  d.Out.Line("No input in " + std::to_string(kIdleMinutes) + " minutes!  Returning to BBS.");
  d.Out.EndLine();
  Pause(d, 2);
  QuitDoor(d);
}

}  // namespace

std::string InputLine(Door& d, std::string_view prompt, Align align) {
  LineInput& in = d.input;
  d.Out.Prompt(prompt, align);
  in.answer.clear();
  // Set once for the prompt and not renewed by typing, so the 300 seconds cover the whole answer,
  // not the gap between two keys.
  in.idleDeadline = d.clock.Seconds() + kIdleMinutes * 60;
  for (;;) {
    if (d.clock.Seconds() > in.idleDeadline) IdleEnd(d);
    int c = in.TakeTypedAhead();
    if (c < 0) {
      CheckCarrier(d);
      Key k = NextLocalKey(d);
      if (k != Key::None) {
        if (!IsCharKey(k)) continue;  // extended keys are ignored
        c = static_cast<int>(k);
      } else if (CallerOnLine(d.call) && d.caller.Get().DataWaiting()) {
        c = d.caller.Get().ReadChar();
      }
    }
    if (c < 0) {
      Refresh(d);
      // Waits up to a second beyond the deadline, because the test at the top of the loop needs
      // the clock to be strictly past it.
      double left = in.idleDeadline + 1 - d.clock.Timer();
      d.host.Wait(left > 0 ? left : 0, d.caller.Get(), CallerOnLine(d.call));
      continue;
    }
    if (c == 13) {
      d.Out.AnswerEnded();
      break;
    }
    // Code 7 erases just as backspace does. On an empty answer nothing is sent, so the prompt
    // itself cannot be rubbed out.
    if (c == 8 || c == 7) {
      if (!in.answer.empty()) {
        in.answer.pop_back();
        d.screen.Write(in.localErase);
        d.Out.Send(in.remoteErase);
      }
      continue;
    }
    if (c < 32) continue;
    std::string ch(1, static_cast<char>(c));
    d.screen.Write(ch);
    d.Out.Send(ch);
    if (in.answer.size() >= 255) continue;  // shown, not stored
    in.answer += ch;
    d.Out.Echoed(ch);
    CheckCarrier(d);
  }
  in.SplitTypeAhead();
  d.Out.Forget();
  return in.answer;
}

}  // namespace kz
