/*
 * Turns the in-memory screen into terminal output. Frame compares the screen with the copy kept
 * from the last call, has DrawCells emit the cells that differ, then puts cursor and colours back
 * and remembers the new state for the next call.
 */
#include "door/platform/terminal_view.h"

#include <algorithm>

#include "common/console.h"

namespace kz {

std::string DrawCells(const LocalScreen::Grid& now, const LocalScreen::Grid* before, bool utf8) {
  std::string out;
  // Starting values that match no real colour, so the first cell drawn sends its colours.
  int fg = -1, bg = -1;
  for (int r = 0; r < LocalScreen::kRows; ++r) {
    int col = -1;  // the terminal's cursor column in this row, if known
    for (int c = 0; c < LocalScreen::kCols; ++c) {
      const LocalScreen::Cell& cell = now[r][c];
      if (before != nullptr && (*before)[r][c] == cell) continue;
      // After drawing column index 4, col is 5: a change at index 5 needs no move, one at 7 does.
      if (col != c) out += CursorSequence(r + 1, c + 1);
      if (cell.colour != fg || cell.background != bg) {
        fg = cell.colour;
        bg = cell.background;
        out += ColourSequence(fg, bg);
      }
      out += Cp437Glyph(cell.ch, utf8);
      col = c + 1;
    }
  }
  return out;
}

std::string TerminalView::Frame(const LocalScreen& s) {
  std::string out;
  if (!drawn_) {
    out += "\x1b[?25l\x1b[0m\x1b[2J";
  } else if (lastVisible_) {
    // Hides the cursor so it is not seen jumping between the changed cells.
    out += "\x1b[?25l";
  }
  std::string cells = DrawCells(s.Cells(), drawn_ ? &last_ : nullptr, utf8_);
  bool drew = !cells.empty();
  out += cells;
  for (int r = 0; r < LocalScreen::kRows; ++r)
    std::copy(std::begin(s.Cells()[r]), std::end(s.Cells()[r]), last_[r]);
  // The screen's cursor may stand past the last column; the terminal's is held on it.
  int row = s.CursorRow(),
      col = s.CursorCol() > LocalScreen::kCols ? LocalScreen::kCols : s.CursorCol();
  bool moved = row != lastRow_ || col != lastCol_;
  bool changed = !drawn_ || drew || moved || s.CursorVisible() != lastVisible_;
  out += CursorSequence(row, col);
  // Drawing cells leaves the terminal in the last cell's colours, so the screen's current ones are
  // set again.
  if (drew || !drawn_) out += ColourSequence(s.Colour(), s.Background());
  if (s.CursorVisible()) out += "\x1b[?25h";
  drawn_ = true;
  lastRow_ = row;
  lastCol_ = col;
  lastVisible_ = s.CursorVisible();
  return changed ? out : std::string();
}

}  // namespace kz
