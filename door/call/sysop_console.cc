/*
 * Paints the sysop's two status rows and hands back the keys set aside during waits. Drawing
 * changes only the screen object; Show then carries it to the host's terminal. DrawStatusRows lays
 * out both rows and records the minutes as text, and ShowMinutesLeft compares with that text
 * before it touches the screen, so the full drawing has to come first.
 */
#include "door/call/sysop_console.h"

#include "common/program_info.h"
#include "common/text.h"
#include "door/call/call_setup.h"
#include "door/call/door_title.h"
#include "door/call/status_rows.h"
#include "door/platform/local_screen.h"

namespace kz {

namespace {
void LocateAt(LocalScreen& s, ScreenPlace place) { s.Locate(place.row, place.col); }
}  // namespace

Key SysopConsole::TakeKept() {
  if (kept_.empty()) return Key::None;
  Key k = kept_.front();
  kept_.pop_front();
  return k;
}

void SysopConsole::Show() {
  for (int n = screen_.TakeBells(); n > 0; --n) host_.Bell();
  host_.Show(screen_);
}

void SysopConsole::DrawStatusRows(const CallSetup& c, int64_t minutesLeft) {
  namespace rows = status_rows;
  LocalScreen& s = screen_;
  std::string blanks(rows::kWidth, ' ');
  s.ShowCursor(false);
  s.SetColour(kPcYellow, kPcBlue);
  for (int row = rows::kTop; row <= rows::kBottom; ++row) {
    s.Locate(row, 1);
    s.Write(blanks);
    // The 79 blanks stop short of column 80, which gets its own so that the bar's colour reaches
    // the edge.
    s.Locate(row, rows::kLastColumn);
    s.Write(" ");
  }
  LocateAt(s, rows::kCallerName);
  s.Write(c.callerName);
  std::string title = std::string(kProgramTitle) + " " + kProgramVersion;
  // A 12-character title starts at (79 - 12) / 2 = 33. A name of 35 letters gives afterName 37, so
  // the title moves to 38, one blank after it.
  int p = (rows::kWidth - static_cast<int>(title.size())) / 2;
  int afterName = rows::kCallerName.col + static_cast<int>(c.callerName.size());
  if (afterName > p) p = afterName + 1;
  s.Locate(rows::kTop, p);
  s.Write(title);
  minutesShown_ = NumberText(minutesLeft);
  LocateAt(s, rows::kTimeLeft);
  s.Write("Time Left:" + minutesShown_ + " Min");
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

void SysopConsole::ShowMinutesLeft(int64_t minutesLeft) {
  std::string t = NumberText(minutesLeft);
  if (t == minutesShown_) return;
  LocalScreen& s = screen_;
  int row = s.CursorRow(), col = s.CursorCol();
  int top = s.WindowTop(), bottom = s.WindowBottom();
  s.SetWindow(1, status_rows::kTop);
  s.ShowCursor(false);
  s.SetColour(kPcBlue, kPcWhite);
  s.Locate(status_rows::kMinutesLeft.row, status_rows::kMinutesLeft.col);
  // Blanks columns 76 to 80, so a shorter number leaves no digit of a longer one behind.
  s.Write("     ");
  s.Locate(status_rows::kMinutesLeft.row, status_rows::kMinutesLeft.col);
  s.Write(t);
  s.SetWindow(top, bottom);
  s.Locate(row, col);
  s.ShowCursor(true);
  minutesShown_ = t;
  // Window and cursor are put back as found, but the colour is not: it ends as light cyan on black
  // whatever it was.
  s.SetColour(kPcLightCyan, kPcBlack);
}

}  // namespace kz
