#include "door/call/sysop_keys.h"

#include <string>

#include "common/errors.h"
#include "door/call/call_clock.h"
#include "door/call/call_setup.h"
#include "door/call/call_time_limit.h"
#include "door/call/caller_line.h"
#include "door/call/door_guards.h"
#include "door/call/door_title.h"
#include "door/call/line_input.h"
#include "door/call/status_rows.h"
#include "door/call/sysop_console.h"
#include "door/call/terminal.h"
#include "door/platform/line.h"
#include "door/platform/local_screen.h"

namespace kz {

namespace {
// The blank after \xAE also ends the hex escape: a C directly behind it would be read as another
// hex digit.
const std::string kClosingText = "\xAE Closing the Door and Returning to BBS -- Please Wait \xAF";
}  // namespace

bool SysopKeys::Run(Key key) {
  if (!trapped_) return false;
  switch (key) {
    case Key::F7:
      // No chat without a caller, and never a chat inside a chat.
      if (caller_.OnLine() && !inChat_) Chat();
      return true;
    case Key::F10:
      ReturnToBbs();
    case Key::Up:
      AddTime();
      return true;
    case Key::Down:
      RemoveTime();
      return true;
    case Key::AltD:
      Shell();
      return true;
    default:
      return false;
  }
}

void SysopKeys::Serve() {
  for (Key k = console_.ReadKey(); k != Key::None; k = console_.ReadKey()) {
    if (!Run(k)) console_.Keep(k);
  }
}

namespace {

// What a chat writes on: the sysop's screen, the Terminal (for the side's
// colour) and the caller's line, with the erase sequences of both.
struct ChatSides {
  LocalScreen& screen;
  Terminal& out;
  CallerSink& caller;
  const LineInput& input;
};

// Erases the character before the cursor on both screens.
void EraseBoth(ChatSides& chat) {
  chat.screen.Write(chat.input.localErase);
  chat.caller.Send(chat.input.remoteErase);
}

// Moves a short word that crossed column 72 to the next line.
void ChatWordWrap(ChatSides& chat, std::string& word) {
  if (chat.screen.CursorCol() <= 72) return;
  if (word.size() < 12) {
    for (size_t i = 0; i < word.size(); ++i) EraseBoth(chat);
  } else {
    word.clear();
  }
  chat.screen.NewLine();
  chat.screen.Write(word);
  chat.caller.Send("\r\n" + word);
  word.clear();
}

// Shows one chat character (the colour already chosen) on both sides.
void ChatEcho(ChatSides& chat, int c, std::string& word) {
  std::string ch(1, static_cast<char>(c));
  chat.screen.Write(ch);
  chat.caller.Send(ch);
  if (c == 13) {
    chat.caller.Send("\n");
    word.clear();
  }
  ChatWordWrap(chat, word);
}

// One character typed by either side: a backspace erases on both screens,
// anything else is shown in that side's colour (`colour`, red for the
// caller, blue for the sysop).
void ChatKey(ChatSides& chat, int c, std::string& word, Colour colour) {
  word += static_cast<char>(c);
  if (c == ' ') word.clear();
  if (c == 8) {
    EraseBoth(chat);
    word.pop_back();
    return;
  }
  chat.out.Text(colour, "");  // the side's colour
  ChatEcho(chat, c, word);
}

}  // namespace

void SysopKeys::Chat() {
  LineInput& in = input_;
  Terminal& out = out_;
  LocalScreen& s = console_.Screen();
  ChatSides sides{s, out_, caller_, input_};
  s.Clear();
  caller_.Send(kClearScreenCode);
  caller_.Get().PurgeInput();
  std::string word;
  double savedSeconds = limit_.End() - clock_.Seconds();
  double endAtStart = limit_.End();  // the arrows may move it meanwhile
  std::string savedLine = out.TakeOpenText();
  out.Line();
  out.EndLine();
  s.Clear();
  out.Line(Colour::kGreen, "Sysop CHAT active...");
  s.SetColour(kPcWhite, kPcBlack);
  s.Write("Sysop, press F8 to exit.");
  s.NewLine();
  out.EndLine();
  s.SetColour(kPcYellow, kPcBlack);
  s.Locate(s.CursorRow(), 1);
  guards_.CheckCarrier();
  inChat_ = true;
  for (;;) {
    if (caller_.Get().DataWaiting()) {
      int c = caller_.Get().ReadChar();
      if (c >= 0) ChatKey(sides, c, word, Colour::kRed);
      continue;
    }
    guards_.CheckCarrier();
    Key k = console_.ReadKey();
    if (k == Key::None) {
      guards_.Refresh();
      host_.Wait(60, caller_.Get(), true);
      continue;
    }
    if (k == Key::F7) continue;  // already chatting
    if (k != Key::Esc && Run(k)) continue;
    if (!IsCharKey(k) || k == Key::Esc) break;  // F8, Esc, any extended key
    ChatKey(sides, static_cast<int>(k), word, Colour::kBlue);
  }
  inChat_ = false;
  // Chatting is not charged; minutes the sysop added or took meanwhile count.
  limit_.SetEnd(clock_.Seconds() + savedSeconds + (limit_.End() - endAtStart));
  in.idleDeadline = clock_.Seconds() + 240;
  out.Line();
  in.answer.clear();
  out.Line(Colour::kGreen, "Sysop CHAT Deactivated.  Press <ENTER> to continue...");
  out.EndLine();
  out.Line(savedLine);
}

void SysopKeys::ReturnToBbs() {
  Terminal& out = out_;
  out.EndLine();
  out.EndLine();
  out.Text(Colour::kRed, "Sysop has requested that you return to ");
  out.Line(Colour::kYellow, call_.bbsName);
  out.EndLine();
  out.EndLine();
  out.Line(Colour::kWhite, kClosingText);
  guards_.Quit();
}

void SysopKeys::Shell() {
  Terminal& out = out_;
  LocalScreen& s = console_.Screen();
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
  guards_.Refresh();
  if (!host_.RunShell()) throw RunTimeError(kFileNotFound, "the shell could not be started");
  s.SetColour(kPcYellow, kPcBlack);
  s.Clear();
  guards_.ClearScreen();
  guards_.CheckCarrier();
  out.Line();
  out.Line(Colour::kYellow, "Sysop has returned from DOS, You may now resume...");
  out.Line(" ");
}

void SysopKeys::AddTime() {
  limit_.Move(300);
  ShowTimeLeft();
}

void SysopKeys::RemoveTime() {
  limit_.Move(-300);
  ShowTimeLeft();
}

void SysopKeys::ShowTimeLeft() { console_.ShowMinutesLeft(limit_.MinutesLeft(clock_.Seconds())); }

}  // namespace kz
