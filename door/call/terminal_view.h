// The sysop's terminal drawn from the in-memory screen: only the cells that
// changed since the last frame are sent, as ANSI sequences.
#pragma once

#include <string>

#include "door/call/local_screen.h"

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
  LocalScreen::Cell last_[LocalScreen::kRows][LocalScreen::kCols];
  int lastRow_ = 0, lastCol_ = 0;
  bool lastVisible_ = false;
};

}  // namespace kz
