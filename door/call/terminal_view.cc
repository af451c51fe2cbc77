/*
 * Turns the difference between the screen and the last frame into ANSI bytes. Frame updates its
 * own copy while it compares, so the bytes it returns must reach the terminal, or Invalidate must
 * be called before the next frame.
 */
#include "door/call/terminal_view.h"

#include "common/console.h"

namespace kz {

std::string TerminalView::Frame(const LocalScreen& s) {
  std::string out;
  // No cell has colour -1, so the first cell drawn in a frame sets its colours.
  int curFg = -1, curBg = -1;
  int atRow = 0, atCol = 0;  // where the terminal's cursor is, 0 unknown
  bool drew = false;
  if (!drawn_) {
    out += "\x1b[?25l\x1b[0m\x1b[2J";
  } else if (lastVisible_) {
    out += "\x1b[?25l";
  }
  for (int r = 1; r <= LocalScreen::kRows; ++r) {
    for (int c = 1; c <= LocalScreen::kCols; ++c) {
      const LocalScreen::Cell& cell = s.At(r, c);
      if (drawn_ && cell == last_[r - 1][c - 1]) continue;
      last_[r - 1][c - 1] = cell;
      if (atRow != r || atCol != c) out += CursorSequence(r, c);
      if (cell.colour != curFg || cell.background != curBg) {
        out += ColourSequence(cell.colour, cell.background);
        curFg = cell.colour;
        curBg = cell.background;
      }
      out += Cp437Glyph(cell.ch, utf8_);
      drew = true;
      atRow = r;
      atCol = c < LocalScreen::kCols ? c + 1 : 0;  // past the edge: unknown
    }
  }
  int row = s.CursorRow(), col = s.CursorCol() > LocalScreen::kCols ? LocalScreen::kCols
                                                                     : s.CursorCol();
  bool moved = row != lastRow_ || col != lastCol_;
  // Cursor codes are added even when nothing changed; this flag decides whether the caller gets
  // them or an empty string.
  bool changed = !drawn_ || drew || moved || s.CursorVisible() != lastVisible_;
  out += CursorSequence(row, col);
  if (drew || !drawn_) out += ColourSequence(s.Colour(), s.Background());
  if (s.CursorVisible()) out += "\x1b[?25h";
  drawn_ = true;
  lastRow_ = row;
  lastCol_ = col;
  lastVisible_ = s.CursorVisible();
  return changed ? out : std::string();
}

}  // namespace kz
