#include "door/call/output.h"

#include "common/console.h"
#include "common/text.h"
#include "door/call/input.h"
#include "door/call/status_rows.h"
#include "door/call/sysop_keys.h"
#include "door/platform/host.h"
#include "door/platform/line.h"
#include "door/platform/local_screen.h"

namespace kz {

namespace {

// The six colours: local foreground and the code an ANSI caller receives.
struct ColourEntry {
  int fg;
  const char* code;
};
constexpr ColourEntry kColours[6] = {
    {kPcLightBlue, "[1;34;40m"},    {kPcLightGreen, "[1;32;40m"}, {kPcLightRed, "[1;31;40m"},
    {kPcLightMagenta, "[1;35;40m"}, {kPcYellow, "[1;33;40m"},     {kPcWhite, "[1;37;40m"},
};

}  // namespace

double SendWait(Door& d) {
  if (!d.call.timeChecksOn) return kDefaultSendWait;
  // Up to the second after which the call is over, and the time limit ends it.
  return d.call.endTime + 1 - TimerSeconds(d);
}

namespace {

// One send to the caller, waiting no longer than the call lasts.
void SendNow(Door& d, std::string_view bytes) {
  d.line->SetSendWait(SendWait(d));
  d.line->Send(bytes);
  d.host.SentToCaller();
}

}  // namespace

void SendToCaller(Door& d, std::string_view bytes) { d.Out.Send(bytes); }

void HoldForCaller(Door& d, std::string_view bytes) { d.Out.Hold(bytes); }

void Refresh(Door& d) {
  SendToCaller(d, "");
  for (int n = d.screen.TakeBells(); n > 0; --n) d.host.Bell();
  d.host.Show(d.screen);
}

void Terminal::Send(std::string_view bytes) {
  Door& d = door_;
  if (!CallerOnLine(d.call)) return;
  if (held_.empty()) {
    if (!bytes.empty()) SendNow(d, bytes);
    return;
  }
  held_ += bytes;
  std::string all = std::move(held_);
  held_.clear();
  SendNow(d, all);
}

void Terminal::Wait(double seconds) { Pause(door_, seconds); }

void Terminal::Hold(std::string_view bytes) {
  if (CallerOnLine(door_.call)) held_ += bytes;
}

void Terminal::ApplyAlign(enum Align align) {
  if (align == Align::kLeft) return;
  if (align == Align::kMarked) {
    if (pending_.empty() || pending_[0] != kCentreMark) return;
    pending_.erase(0, 1);
  }
  pending_.insert(0, CentreBlanks(pending_.size()), ' ');
}

void Terminal::Put() {
  Door& d = door_;
  bool open = open_;
  open_ = false;
  d.screen.Write(pending_);
  if (!open) d.screen.NewLine();
  if (CallerOnLine(d.call)) {
    // The colour, the text and the line end go out together; the carrier
    // is checked once the line is out.
    Hold(prefix_);
    prefix_.clear();
    Hold(pending_);
    if (!open) {
      Send("\r\n");
      CheckCarrier(d);
    }
  }
  // The checks run while pending_ still holds the text just written: the
  // time-limit and warning texts repeat it.
  CheckTimeLimit(d);
  TimeWarning(d);
  pending_.clear();
  open_ = false;
}

void Terminal::WriteInline() {
  Door& d = door_;
  d.screen.Write(pending_);
  // Held until the line ends or the door waits (CheckCarrier sends it).
  Hold(prefix_);
  Hold(pending_);
  pending_.clear();
  prefix_.clear();
}

void Terminal::WriteIn(Colour colour) {
  int index = static_cast<int>(colour);
  door_.screen.SetColour(kColours[index].fg, kPcBlack);
  prefix_ = codes_[index];
  WriteInline();
}

void Terminal::Line(Colour colour, std::string_view text, enum Align align) {
  Text(colour, text, align);
  Put();
}

void Terminal::Line(std::string_view text, enum Align align) {
  pending_ = text;
  ApplyAlign(align);
  Put();
}

void Terminal::Centred(Colour colour, std::string_view text) { Line(colour, text, Align::kCentre); }

void Terminal::Text(Colour colour, std::string_view text, enum Align align) {
  pending_ = text;
  ApplyAlign(align);
  WriteIn(colour);
}

void Terminal::Text(std::string_view text) {
  pending_ = text;
  WriteInline();
}

void Terminal::EndLine() { Put(); }

void Terminal::Raw(std::string_view bytes) {
  prefix_ = bytes;
  pending_.clear();
  WriteInline();
}

std::string Terminal::Ask(std::string_view prompt, enum Align align) {
  InputLine(door_, prompt, align);
  return Upper(door_.input.inLine);
}

std::string Terminal::Ask(Colour colour, std::string_view prompt, enum Align align) {
  Text(colour, prompt, align);
  return Ask();
}

void Terminal::Prompt(std::string_view prompt, enum Align align) {
  pending_ = prompt;
  ApplyAlign(align);
  open_ = true;
  Put();
}

void Terminal::Echoed(std::string_view ch) {
  pending_ = ch;
  open_ = true;
}

void Terminal::AnswerEnded() {
  pending_.clear();
  open_ = false;
  Put();
}

void Terminal::Forget() {
  open_ = false;
  pending_.clear();
  prefix_.clear();
}

std::string Terminal::TakeOpenText() {
  std::string text = std::move(pending_);
  pending_.clear();
  open_ = false;
  return text;
}

void Terminal::Again(Colour colour) { WriteIn(colour); }

void Terminal::AgainAsLine() { Put(); }

void Terminal::UseColours(TerminalType terminal) {
  for (int i = 0; i < 6; ++i)
    codes_[i] = terminal == TerminalType::kAnsi ? std::string("\x1b") + kColours[i].code : "";
}

const std::string& Terminal::ColourCode(Colour colour) const {
  return codes_[static_cast<int>(colour)];
}

void Terminal::NewScreen() {
  Door& d = door_;
  d.screen.Clear();
  Line(d.call.clearScreenCode);
  ClearScreen(d);
}

namespace {
void LocateAt(LocalScreen& s, ScreenPlace place) { s.Locate(place.row, place.col); }
}  // namespace

void DrawStatusRows(Door& d) {
  namespace rows = status_rows;
  LocalScreen& s = d.screen;
  const CallState& c = d.call;
  std::string blanks(rows::kWidth, ' ');
  s.ShowCursor(false);
  s.SetColour(kPcYellow, kPcBlue);
  for (int row = rows::kTop; row <= rows::kBottom; ++row) {
    s.Locate(row, 1);
    s.Write(blanks);
    s.Locate(row, rows::kLastColumn);
    s.Write(" ");
  }
  LocateAt(s, rows::kCallerName);
  s.Write(c.callerName);
  std::string title = c.programTitle + " " + c.versionText;
  int p = (rows::kWidth - static_cast<int>(title.size())) / 2;
  int afterName = rows::kCallerName.col + static_cast<int>(c.callerName.size());
  if (afterName > p) p = afterName + 1;
  s.Locate(rows::kTop, p);
  s.Write(title);
  d.input.lastTimeShown = NumberText(MinutesLeft(d));
  LocateAt(s, rows::kTimeLeft);
  s.Write("Time Left:" + d.input.lastTimeShown + " Min");
  LocateAt(s, rows::kComPort);
  s.Write("ComPort = " + std::to_string(c.comPort));
  LocateAt(s, rows::kLineSetting);
  if (c.lineOne.fossil) {
    s.Write("Fossil");
  } else if (c.lineOne.irq != 0) {
    s.Write("IRQ = " + std::to_string(c.lineOne.irq));
  } else {
    s.Write("IRQ=Default");
  }
  LocateAt(s, rows::kLineSpeed);
  s.Write("DTE = " + std::to_string(c.dteRate));
  LocateAt(s, rows::kChatKey);
  s.Write("[F7]=Chat");
  LocateAt(s, rows::kReturnKey);
  s.Write("[F10]=Return to BBS");
}

void ClearScreen(Door& d) {
  d.screen.SetWindow(1, status_rows::kBottom);
  d.screen.Clear();
  DrawStatusRows(d);
  d.screen.SetWindow(1, status_rows::kLastCallRow);
  d.Out.Line(Colour::kYellow, std::string(79, ' '));  // the caller's first row
  d.screen.Locate(1, 1);
  d.screen.ShowCursor(true);
}

}  // namespace kz
