#include "door/call/sysop_keys.h"

#include <cmath>

#include "common/errors.h"
#include "common/text.h"
#include "door/call/input.h"
#include "door/call/output.h"
#include "door/call/startup.h"
#include "door/call/status_rows.h"
#include "door/platform/host.h"
#include "door/platform/line.h"
#include "door/platform/local_screen.h"

namespace kz {

namespace {
const std::string kClosingText = "\xAE Closing the Door and Returning to BBS -- Please Wait \xAF";
}  // namespace

bool RunTrappedKey(Door& d, Key key) {
  if (!d.keys.trapsOn) return false;
  switch (key) {
    case Key::F7:
      // No chat without a caller, and never a chat inside a chat.
      if (CallerOnLine(d.call) && !d.keys.inChat) SysopChat(d);
      return true;
    case Key::F10:
      ReturnToBbs(d);
    case Key::Up:
      AddTime(d);
      return true;
    case Key::Down:
      RemoveTime(d);
      return true;
    case Key::AltD:
      DosShell(d);
      return true;
    default:
      return false;
  }
}

void ServeSysopKeys(Door& d) {
  for (Key k = d.console.ReadKey(); k != Key::None; k = d.console.ReadKey()) {
    if (!RunTrappedKey(d, k)) d.console.Keep(k);
  }
}

namespace {

// Erases the character before the cursor on both screens.
void EraseBoth(Door& d) {
  d.screen.Write(d.input.localErase);
  d.Out.Send(d.input.remoteErase);
}

// Moves a short word that crossed column 72 to the next line.
void ChatWordWrap(Door& d, std::string& word) {
  if (d.screen.CursorCol() <= 72) return;
  if (word.size() < 12) {
    for (size_t i = 0; i < word.size(); ++i) EraseBoth(d);
  } else {
    word.clear();
  }
  d.screen.NewLine();
  d.screen.Write(word);
  d.Out.Send("\r\n" + word);
  word.clear();
}

// Shows one chat character (the colour already chosen) on both sides.
void ChatEcho(Door& d, int c, std::string& word) {
  std::string ch(1, static_cast<char>(c));
  d.screen.Write(ch);
  d.Out.Send(ch);
  if (c == 13) {
    d.Out.Send("\n");
    word.clear();
  }
  ChatWordWrap(d, word);
}

// One character typed by either side: a backspace erases on both screens,
// anything else is shown in that side's colour (`colour`, red for the
// caller, blue for the sysop).
void ChatKey(Door& d, int c, std::string& word, Colour colour) {
  word += static_cast<char>(c);
  if (c == ' ') word.clear();
  if (c == 8) {
    EraseBoth(d);
    word.pop_back();
    return;
  }
  d.Out.Text(colour, "");  // the side's colour
  ChatEcho(d, c, word);
}

}  // namespace

void SysopChat(Door& d) {
  LineInput& in = d.input;
  Terminal& out = d.Out;
  d.screen.Clear();
  d.Out.Send(kClearScreenCode);
  d.caller.Get().PurgeInput();
  std::string word;
  double savedSeconds = d.timeLimit.End() - d.clock.Seconds();
  double endAtStart = d.timeLimit.End();  // the arrows may move it meanwhile
  std::string savedLine = out.TakeOpenText();
  out.Line();
  out.EndLine();
  d.screen.Clear();
  out.Line(Colour::kGreen, "Sysop CHAT active...");
  d.screen.SetColour(kPcWhite, kPcBlack);
  d.screen.Write("Sysop, press F8 to exit.");
  d.screen.NewLine();
  out.EndLine();
  d.screen.SetColour(kPcYellow, kPcBlack);
  d.screen.Locate(d.screen.CursorRow(), 1);
  CheckCarrier(d);
  d.keys.inChat = true;
  for (;;) {
    if (d.caller.Get().DataWaiting()) {
      int c = d.caller.Get().ReadChar();
      if (c >= 0) ChatKey(d, c, word, Colour::kRed);
      continue;
    }
    CheckCarrier(d);
    Key k = d.console.ReadKey();
    if (k == Key::None) {
      Refresh(d);
      d.host.Wait(60, d.caller.Get(), true);
      continue;
    }
    if (k == Key::F7) continue;  // already chatting
    if (k != Key::Esc && RunTrappedKey(d, k)) continue;
    if (!IsCharKey(k) || k == Key::Esc) break;  // F8, Esc, any extended key
    ChatKey(d, static_cast<int>(k), word, Colour::kBlue);
  }
  d.keys.inChat = false;
  // Chatting is not charged; minutes the sysop added or took meanwhile count.
  d.timeLimit.SetEnd(d.clock.Seconds() + savedSeconds + (d.timeLimit.End() - endAtStart));
  in.idleDeadline = d.clock.Seconds() + 240;
  out.Line();
  in.answer.clear();
  out.Line(Colour::kGreen, "Sysop CHAT Deactivated.  Press <ENTER> to continue...");
  out.EndLine();
  out.Line(savedLine);
}

void ReturnToBbs(Door& d) {
  Terminal& out = d.Out;
  out.EndLine();
  out.EndLine();
  out.Text(Colour::kRed, "Sysop has requested that you return to ");
  out.Line(Colour::kYellow, d.call.bbsName);
  out.EndLine();
  out.EndLine();
  out.Line(Colour::kWhite, kClosingText);
  QuitDoor(d);
}

void DosShell(Door& d) {
  Terminal& out = d.Out;
  LocalScreen& s = d.screen;
  out.Line();
  out.EndLine();
  out.Line(Colour::kYellow, "Sysop has dropped to DOS.  Please wait...");
  s.Clear();
  int col = (54 - static_cast<int>(std::string_view(kProgramTitle).size())) / 2;
  s.Locate(1, col < 1 ? 1 : col);
  s.SetColour(kPcYellow, kPcBlue);
  s.Write(" Type");
  s.SetColour(kPcWhite, kPcBlue);
  s.Write(" EXIT ");
  s.SetColour(kPcYellow, kPcBlue);
  s.Write("to return to " + std::string(kProgramTitle) + " ");
  s.NewLine();
  Refresh(d);
  if (!d.host.RunShell()) throw RunTimeError(kFileNotFound, "the shell could not be started");
  s.SetColour(kPcYellow, kPcBlack);
  s.Clear();
  ClearScreen(d);
  CheckCarrier(d);
  out.Line();
  out.Line(Colour::kYellow, "Sysop has returned from DOS, You may now resume...");
  out.Line(" ");
}

void AddTime(Door& d) {
  d.timeLimit.Move(300);
  ShowTimeLeft(d);
}

void RemoveTime(Door& d) {
  d.timeLimit.Move(-300);
  ShowTimeLeft(d);
}

void ShowTimeLeft(Door& d) { d.console.ShowMinutesLeft(d.clock.MinutesUntil(d.timeLimit.End())); }

}  // namespace kz
