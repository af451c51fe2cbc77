// The sysop's terminal drawn from the in-memory screen: only the cells that
// changed since the last frame are sent, as ANSI sequences.
#pragma once

#include <string>

#include "door/platform/local_screen.h"

namespace kz {

// Draws frames of the local screen for one terminal.
class TerminalView {
 public:
  // utf8: code page 437 bytes are shown as UTF-8 (else sent as they are).
  explicit TerminalView(bool utf8) : utf8_(utf8) {}

  // The bytes that bring the terminal from the last frame to `screen`.
  std::string Frame(const LocalScreen& screen);
  // The next frame redraws everything (after a shell, say).
  void Invalidate() { drawn_ = false; }

 private:
  bool utf8_;
  bool drawn_ = false;
  LocalScreen::Grid last_;  // the cells as last drawn
  int lastRow_ = 0, lastCol_ = 0;
  bool lastVisible_ = false;
};

// The bytes that draw the cells of `now` that differ from `before` (every
// cell when `before` is null): a cursor move only where the cell is not
// right after the last one drawn, a colour sequence only where the colours
// change, then the cell's glyph.
std::string DrawCells(const LocalScreen::Grid& now, const LocalScreen::Grid* before, bool utf8);

}  // namespace kz
