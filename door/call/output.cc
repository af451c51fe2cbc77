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

void DoorGuards::CheckCarrier() { kz::CheckCarrier(door_); }

void DoorGuards::CheckTime() {
  CheckTimeLimit(door_);
  TimeWarning(door_);
}

std::string DoorGuards::ReadLine(std::string_view prompt, Align align) {
  return InputLine(door_, prompt, align);
}

void DoorGuards::Wait(double seconds) { Pause(door_, seconds); }

void DoorGuards::ClearScreen() { kz::ClearScreen(door_); }

void Refresh(Door& d) {
  d.Out.Send("");
  for (int n = d.screen.TakeBells(); n > 0; --n) d.host.Bell();
  d.host.Show(d.screen);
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
  std::string title = std::string(kProgramTitle) + " " + kProgramVersion;
  int p = (rows::kWidth - static_cast<int>(title.size())) / 2;
  int afterName = rows::kCallerName.col + static_cast<int>(c.callerName.size());
  if (afterName > p) p = afterName + 1;
  s.Locate(rows::kTop, p);
  s.Write(title);
  d.input.lastTimeShown = NumberText(d.clock.MinutesUntil(d.call.endTime));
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
