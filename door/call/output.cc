#include "door/call/output.h"

#include "common/console.h"
#include "common/text.h"
#include "door/call/host.h"
#include "door/call/input.h"
#include "door/call/line.h"
#include "door/call/local_screen.h"
#include "door/call/sysop_keys.h"

namespace kz {

namespace {

// The six colours: local foreground and the code an ANSI caller receives.
struct ColourEntry {
  int fg;
  const char* code;
};
constexpr ColourEntry kColours[6] = {
    {9, "[1;34;40m"},  {10, "[1;32;40m"}, {12, "[1;31;40m"},
    {13, "[1;35;40m"}, {14, "[1;33;40m"}, {15, "[1;37;40m"},
};

}  // namespace

bool RemoteCall(const Door& d) { return d.call.localSession == 0; }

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
}

}  // namespace

void SendToCaller(Door& d, std::string_view bytes) {
  if (!RemoteCall(d)) return;
  std::string& held = d.Out.heldForCaller;
  if (held.empty()) {
    if (!bytes.empty()) SendNow(d, bytes);
    return;
  }
  held += bytes;
  std::string all = std::move(held);
  held.clear();
  SendNow(d, all);
}

void HoldForCaller(Door& d, std::string_view bytes) {
  if (RemoteCall(d)) d.Out.heldForCaller += bytes;
}

void Refresh(Door& d) {
  SendToCaller(d, "");
  for (int n = d.screen.TakeBells(); n > 0; --n) d.host.Bell();
  d.host.Show(d.screen);
}

void OutputLayer::CentreText() {
  if (outLine.empty() || outLine[0] != kCentreMark) return;
  outLine.erase(0, 1);
  outLine.insert(0, CentreBlanks(outLine.size()), ' ');
}

void OutputLayer::Put() {
  Door& d = door_;
  CentreText();
  bool open = noNewline == 1;
  noNewline = 0;
  d.screen.Write(outLine);
  if (!open) d.screen.NewLine();
  if (RemoteCall(d)) {
    // The colour, the text and the line end go out together; the carrier
    // is checked once the line is out.
    HoldForCaller(d, colourPrefix);
    colourPrefix.clear();
    HoldForCaller(d, outLine);
    if (!open) {
      SendToCaller(d, "\r\n");
      CheckCarrier(d);
    }
  }
  // The checks run while outLine still holds the text just written: the
  // time-limit and warning texts repeat it.
  CheckTimeLimit(d);
  TimeWarning(d);
  outLine.clear();
  noNewline = 0;
}

void OutputLayer::WriteInline() {
  Door& d = door_;
  CentreText();
  d.screen.Write(outLine);
  // Held until the line ends or the door waits (CheckCarrier sends it).
  HoldForCaller(d, colourPrefix);
  HoldForCaller(d, outLine);
  outLine.clear();
  colourPrefix.clear();
}

namespace {
void WriteColour(Door& d, int index) {
  d.screen.SetColour(kColours[index].fg, 0);
  d.Out.colourPrefix = d.Out.colourCodes[index];
  d.Out.WriteInline();
}
}  // namespace

void OutputLayer::WriteBlue() { WriteColour(door_, 0); }
void OutputLayer::WriteGreen() { WriteColour(door_, 1); }
void OutputLayer::WriteRed() { WriteColour(door_, 2); }
void OutputLayer::WriteMagenta() { WriteColour(door_, 3); }
void OutputLayer::WriteYellow() { WriteColour(door_, 4); }
void OutputLayer::WriteWhite() { WriteColour(door_, 5); }

void SetColourCodes(Door& d) {
  for (int i = 0; i < 6; ++i) d.Out.colourCodes[i] = std::string("\x1b") + kColours[i].code;
}

void ClearColourCodes(Door& d) {
  for (auto& code : d.Out.colourCodes) code.clear();
}

void NewScreen(Door& d) {
  d.Out.outLine = d.call.clearScreenCode;
  d.screen.Clear();
  d.Out.Put();
  ClearScreen(d);
}

void DrawStatusRows(Door& d) {
  LocalScreen& s = d.screen;
  const CallState& c = d.call;
  std::string blanks(79, ' ');
  s.ShowCursor(false);
  s.SetColour(14, 1);
  for (int row = 24; row <= 25; ++row) {
    s.Locate(row, 1);
    s.Write(blanks);
    s.Locate(row, 80);
    s.Write(" ");
  }
  s.Locate(24, 2);
  s.Write(c.callerName);
  std::string title = c.programTitle + " " + c.versionText;
  int p = (79 - static_cast<int>(title.size())) / 2;
  int afterName = 2 + static_cast<int>(c.callerName.size());
  if (afterName > p) p = afterName + 1;
  s.Locate(24, p);
  s.Write(title);
  d.input.lastTimeShown =
      NumberText(MinutesLeft(d));
  s.Locate(24, 60);
  s.Write("Time Left:" + d.input.lastTimeShown + " Min");
  s.Locate(25, 2);
  s.Write("ComPort = " + std::to_string(c.comPort));
  s.Locate(25, 17);
  if (c.fossil) {
    s.Write("Fossil");
  } else if (c.irqSetting != 0) {
    s.Write("IRQ = " + std::to_string(c.irqSetting));
  } else {
    s.Write("IRQ=Default");
  }
  s.Locate(25, 30);
  s.Write("DTE = " + std::to_string(c.dteRate));
  s.Locate(25, 45);
  s.Write("[F7]=Chat");
  s.Locate(25, 60);
  s.Write("[F10]=Return to BBS");
  d.Out.outLine = blanks;  // left for the caller's first row
}

void ClearScreen(Door& d) {
  d.screen.SetWindow(1, 25);
  d.screen.Clear();
  DrawStatusRows(d);
  d.screen.SetWindow(1, 23);
  d.Out.WriteYellow();
  d.Out.Put();
  d.screen.Locate(1, 1);
  d.screen.ShowCursor(true);
}

}  // namespace kz
