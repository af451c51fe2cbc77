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
  d.console.Show();
}

void DrawStatusRows(Door& d) {
  d.console.DrawStatusRows(d.call, d.clock.MinutesUntil(d.timeLimit.End()));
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
