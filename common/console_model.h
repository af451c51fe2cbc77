// Tests only: replays what an AnsiConsole wrote (code page 437 bytes, not
// UTF-8) onto an 80 x 25 grid of cells, so that a test can compare the
// screen with a picture of it.
#pragma once

#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "common/console.h"

namespace kz {

// The screen a stream of console output leaves: cells, cursor, colours
// and bells.
class ConsoleModel {
 public:
  // One character cell: its code page 437 byte and PC colours.
  struct Cell {
    char ch = ' ';
    int fg = 7, bg = 0;
  };

  // The screen that `output` leaves on a cleared 7/0 screen.
  explicit ConsoleModel(std::string_view output) {
    for (size_t i = 0; i < output.size(); ++i) {
      char c = output[i];
      if (c == '\x1b' && i + 1 < output.size() && output[i + 1] == '[') {
        size_t end = output.find_first_not_of("0123456789;", i + 2);
        if (end == std::string_view::npos) break;
        Sequence(output.substr(i + 2, end - i - 2), output[end]);
        i = end;
      } else if (c == '\a') {
        ++bells;
      } else if (c == '\r') {
        col = 1;
      } else if (c == '\n') {
        LineFeed();
      } else {
        cells_[row - 1][col - 1] = {c, fg, bg};
        if (++col > 80) col = 1, LineFeed();
      }
    }
  }

  // Row `r` as UTF-8 text, trailing blanks dropped.
  std::string Row(int r) const {
    std::string bytes;
    for (const Cell& cell : cells_[r - 1]) bytes += cell.ch;
    bytes.erase(bytes.find_last_not_of(' ') + 1);
    return Cp437ToUtf8(bytes);
  }

  // The code page 437 bytes of `length` cells of row `r` from column `c`
  // (fewer where the row ends).
  std::string Text(int r, int c, size_t length) const {
    std::string s;
    for (size_t k = 0; k < length && c - 1 + k < 80; ++k) s += cells_[r - 1][c - 1 + k].ch;
    return s;
  }

  // True when every one of those cells has colours `f` on `b`.
  bool Coloured(int r, int c, size_t length, int f, int b) const {
    for (size_t k = 0; k < length; ++k) {
      const Cell& cell = cells_[r - 1][c - 1 + k];
      if (cell.fg != f || cell.bg != b) return false;
    }
    return true;
  }

  // Rows `first` to `last`, each ended by "\n".
  std::string Picture(int first, int last) const {
    std::string s;
    for (int r = first; r <= last; ++r) s += Row(r) + "\n";
    return s;
  }

  // The colours of row `r` as runs over its 80 cells: "7/0*5 7/1*70 7/0*5".
  std::string Colours(int r) const {
    std::string s;
    const auto& line = cells_[r - 1];
    for (size_t c = 0; c < line.size();) {
      size_t n = 1;
      while (c + n < line.size() && line[c + n].fg == line[c].fg && line[c + n].bg == line[c].bg)
        ++n;
      if (!s.empty()) s += ' ';
      s += std::to_string(line[c].fg) + "/" + std::to_string(line[c].bg) + "*" + std::to_string(n);
      c += n;
    }
    return s;
  }

  int row = 1, col = 1;  // the cursor
  int fg = 7, bg = 0;    // the colours in effect
  int bells = 0;         // bells rung

 private:
  // Moves down a row, scrolling the screen up at the bottom.
  void LineFeed() {
    if (row < 25) {
      ++row;
      return;
    }
    cells_.erase(cells_.begin());
    cells_.push_back(std::vector<Cell>(80, Cell{' ', fg, bg}));
  }

  // Applies one ESC [ sequence: cursor position, clear, or colours.
  void Sequence(std::string_view params, char final) {
    std::vector<int> n;
    for (size_t p = 0; p <= params.size();) {
      size_t semi = params.find(';', p);
      if (semi == std::string_view::npos) semi = params.size();
      n.push_back(std::atoi(std::string(params.substr(p, semi - p)).c_str()));
      p = semi + 1;
    }
    static const int kAnsiToPc[8] = {0, 4, 2, 6, 1, 5, 3, 7};
    if (final == 'H' || final == 'f') {
      row = !n.empty() && n[0] > 0 ? n[0] : 1;
      col = n.size() >= 2 && n[1] > 0 ? n[1] : 1;
      if (row > 25) row = 25;
      if (col > 80) col = 80;
    } else if (final == 'J') {
      cells_.assign(25, std::vector<Cell>(80, Cell{' ', fg, bg}));
    } else if (final == 'm') {
      for (int v : n) {
        if (v == 0) fg = 7, bg = 0;
        else if (v == 5) fg |= 16;
        else if (v >= 30 && v <= 37) fg = (fg & 16) | kAnsiToPc[v - 30];
        else if (v >= 90 && v <= 97) fg = (fg & 16) | (8 + kAnsiToPc[v - 90]);
        else if (v >= 40 && v <= 47) bg = kAnsiToPc[v - 40];
      }
    }
  }

  std::vector<std::vector<Cell>> cells_ = std::vector<std::vector<Cell>>(25, std::vector<Cell>(80));
};

}  // namespace kz
