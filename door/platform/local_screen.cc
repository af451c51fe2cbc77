/*
 * Turns written bytes into changes of an in-memory grid, cursor and colours. Write hands its bytes
 * straight to Put, while WriteAnsi first runs them through a small state machine that passes plain
 * text to Put and finished sequences to AnsiSequence. That state lives in the object, so a
 * sequence may be split between two calls. Rows and columns count from 1 but the grid from 0, and
 * a column of 81 means that a wrap is due.
 */
#include "door/platform/local_screen.h"

#include <algorithm>
#include <vector>

namespace kz {

LocalScreen::LocalScreen() = default;

void LocalScreen::ClearRows(int from, int to) {
  for (int r = from; r <= to; ++r)
    for (auto& c : cells_[r - 1])
      c = Cell{' ', static_cast<unsigned char>(fg_), static_cast<unsigned char>(bg_)};
}

void LocalScreen::Clear() {
  ClearRows(top_, bottom_);
  row_ = top_;
  col_ = 1;
}

void LocalScreen::SetWindow(int top, int bottom) {
  // The top is settled first and bounds the bottom, so the window has at least one row: 20, 10
  // becomes 20 to 20.
  top_ = std::clamp(top, 1, kRows);
  bottom_ = std::clamp(bottom, top_, kRows);
  row_ = top_;
  col_ = 1;
}

void LocalScreen::Locate(int row, int col) {
  row_ = std::clamp(row, 1, kRows);
  col_ = std::clamp(col, 1, kCols);
}

void LocalScreen::SetColour(int fg, int bg) {
  fg_ = fg & 31;
  bg_ = bg & 7;
}

int LocalScreen::TakeBells() {
  int n = bells_;
  bells_ = 0;
  return n;
}

void LocalScreen::ScrollWindow() {
  // Index r is the row below row r, as the grid counts from 0. A one-row window skips the loop and
  // is just blanked.
  for (int r = top_; r < bottom_; ++r)
    std::copy(std::begin(cells_[r]), std::end(cells_[r]), cells_[r - 1]);
  ClearRows(bottom_, bottom_);
}

void LocalScreen::NewLine() {
  col_ = 1;
  // Only the window's bottom row scrolls; a cursor placed below the window moves down to row 25
  // and stays there.
  if (row_ == bottom_) {
    ScrollWindow();
  } else if (row_ < kRows) {
    ++row_;
  }
}

void LocalScreen::LineFeed() {
  // Drops a due wrap, so that the feed keeps to column 80.
  if (col_ > kCols) col_ = kCols;
  if (row_ == bottom_) {
    ScrollWindow();
  } else if (row_ < kRows) {
    ++row_;
  }
}

void LocalScreen::Put(unsigned char c) {
  switch (c) {
    case 7:
      ++bells_;
      return;
    // Each of the two ends a line, so CR LF sent through Write moves down twice.
    case 10:
    case 13:
      NewLine();
      return;
    case 8:
    case 29:
      if (col_ > kCols) col_ = kCols;
      else if (col_ > 1) --col_;
      return;
    case 28:
      if (col_ < kCols) ++col_;
      return;
    default:
      break;
  }
  // The wrap waits for the next glyph, so filling column 80 of the bottom row does not scroll yet.
  if (col_ > kCols) NewLine();
  cells_[row_ - 1][col_ - 1] =
      Cell{c, static_cast<unsigned char>(fg_), static_cast<unsigned char>(bg_)};
  ++col_;  // past column 80 the next character wraps to the next line
}

void LocalScreen::Write(std::string_view bytes) {
  for (unsigned char c : bytes) Put(c);
}

void LocalScreen::WriteAnsi(std::string_view bytes) {
  for (unsigned char c : bytes) {
    if (ansiState_ == 0) {
      if (c == 27) {
        ansiState_ = 1;
      } else if (c == 13) {
        col_ = 1;  // the ANSI driver keeps CR and LF apart
      } else if (c == 10) {
        LineFeed();
      } else {
        Put(c);
      }
    } else if (ansiState_ == 1) {
      if (c == '[') {
        ansiState_ = 2;
        ansiParams_.clear();
      } else {
        // Without a [ this is no sequence, and both bytes are written; a second ESC shows as a
        // glyph and starts nothing.
        ansiState_ = 0;
        Put(27);
        Put(c);
      }
    } else if ((c >= '0' && c <= '9') || c == ';' || c == '?' || c == '=') {
      // Parameters past 64 characters are dropped, but the sequence is still read to its final
      // byte.
      if (ansiParams_.size() < 64) ansiParams_ += static_cast<char>(c);
    } else {
      ansiState_ = 0;
      AnsiSequence(static_cast<char>(c), ansiParams_);
    }
  }
}

void LocalScreen::AnsiSequence(char final, const std::string& params) {
  std::vector<int> n;
  {
    // -1 marks a number left out, so that arg can tell it from a typed 0: ";7" gives -1 and 7, and
    // H then goes to row 1, column 7.
    int v = -1;
    for (char ch : params) {
      if (ch == ';') {
        n.push_back(v);
        v = -1;
      } else if (ch >= '0' && ch <= '9') {
        v = (v < 0 ? 0 : v) * 10 + (ch - '0');
        // The cap keeps a long run of digits from overflowing the int.
        if (v > 9999) v = 9999;
      }
    }
    n.push_back(v);
  }
  auto arg = [&](size_t i, int def) { return i < n.size() && n[i] >= 0 ? n[i] : def; };
  // ANSI colour order to PC colour order.
  static const int kAnsiToPc[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  switch (final) {
    case 'H':
    case 'f':
      Locate(arg(0, 1), arg(1, 1));
      break;
    case 'A':
      Locate(row_ - arg(0, 1), col_);
      break;
    case 'B':
      Locate(row_ + arg(0, 1), col_);
      break;
    case 'C':
      Locate(row_, col_ + arg(0, 1));
      break;
    case 'D':
      Locate(row_, col_ - arg(0, 1));
      break;
    case 's':
      savedRow_ = row_;
      savedCol_ = col_;
      break;
    case 'u':
      Locate(savedRow_, savedCol_);
      break;
    // Blanks all 25 rows whatever the parameter, those outside the window too.
    case 'J': {
      int keepTop = top_, keepBottom = bottom_;
      top_ = 1;
      bottom_ = kRows;
      ClearRows(1, kRows);
      top_ = keepTop;
      bottom_ = keepBottom;
      Locate(1, 1);
      break;
    }
    case 'K':
      for (int c = col_; c <= kCols; ++c)
        cells_[row_ - 1][c - 1] =
            Cell{' ', static_cast<unsigned char>(fg_), static_cast<unsigned char>(bg_)};
      break;
    case 'm':
      for (size_t i = 0; i < n.size(); ++i) {
        int v = n[i] < 0 ? 0 : n[i];
        if (v == 0) {
          ansiBold_ = false;
          fg_ = 7;
          bg_ = 0;
        } else if (v == 1) {
          ansiBold_ = true;
          fg_ |= 8;
        } else if (v == 5) {
          fg_ |= 16;
        } else if (v >= 30 && v <= 37) {
          // Keeps the blink bit and adds bold again, so 1;31 and 31;1 both give 4 + 8 = 12.
          fg_ = (fg_ & 16) | kAnsiToPc[v - 30] | (ansiBold_ ? 8 : 0);
        } else if (v >= 40 && v <= 47) {
          bg_ = kAnsiToPc[v - 40];
        }
      }
      break;
    default:
      break;  // other sequences are swallowed
  }
}

// The row must be 1 to 25, as it is not checked here.
std::string LocalScreen::Row(int row) const {
  std::string s;
  for (const Cell& c : cells_[row - 1]) s += static_cast<char>(c.ch);
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

std::string LocalScreen::Text() const {
  std::string s;
  for (int r = 1; r <= kRows; ++r) {
    if (r > 1) s += '\n';
    s += Row(r);
  }
  return s;
}

}  // namespace kz
