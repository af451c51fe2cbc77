// Tests only: captures what the generator draws and replays it on an
// 80 x 25 grid of cells, so tests can ask what stands where in which colour.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bulletin/run.h"
#include "common/console.h"

namespace kz {

struct Cell {
  char ch = ' ';
  int fg = 7, bg = 0;
};

// The screen a stream of console output leaves: cells, cursor and bells.
struct ScreenGrid {
  std::vector<std::vector<Cell>> cells = std::vector<std::vector<Cell>>(25, std::vector<Cell>(80));
  int row = 1, col = 1, fg = 7, bg = 0;
  int bells = 0;

  explicit ScreenGrid(const std::string& out) {
    for (size_t i = 0; i < out.size(); ++i) {
      char c = out[i];
      if (c == '\x1b' && i + 1 < out.size() && out[i + 1] == '[') {
        size_t end = out.find_first_of("HJm", i + 2);
        Sequence(out.substr(i + 2, end - i - 2), out[end]);
        i = end;
      } else if (c == '\a') {
        ++bells;
      } else if (c == '\r') {
        col = 1;
      } else if (c == '\n') {
        ++row;
      } else {
        if (row >= 1 && row <= 25 && col >= 1 && col <= 80) cells[row - 1][col - 1] = {c, fg, bg};
        if (++col > 80) col = 1, ++row;
      }
    }
  }

  // The text of `row` from `col`, `length` characters.
  std::string Text(int r, int c, size_t length) const {
    std::string s;
    for (size_t k = 0; k < length && c - 1 + k < 80; ++k) s += cells[r - 1][c - 1 + k].ch;
    return s;
  }

  // True when every cell of the range has these colours.
  bool Coloured(int r, int c, size_t length, int f, int b) const {
    for (size_t k = 0; k < length; ++k) {
      const Cell& cell = cells[r - 1][c - 1 + k];
      if (cell.fg != f || cell.bg != b) return false;
    }
    return true;
  }

 private:
  void Sequence(const std::string& params, char final) {
    std::vector<int> n;
    for (size_t p = 0; p <= params.size();) {
      size_t semi = params.find(';', p);
      if (semi == std::string::npos) semi = params.size();
      n.push_back(std::atoi(params.substr(p, semi - p).c_str()));
      p = semi + 1;
    }
    // ANSI colour numbers to PC ones (the same swap both ways).
    static const int swap[8] = {0, 4, 2, 6, 1, 5, 3, 7};
    if (final == 'J') {
      cells.assign(25, std::vector<Cell>(80, Cell{' ', fg, bg}));
    } else if (final == 'H') {
      row = n.size() >= 2 ? n[0] : 1;
      col = n.size() >= 2 ? n[1] : 1;
    } else {
      for (int v : n) {
        if (v == 0) fg = 7, bg = 0;
        else if (v == 5) fg |= 16;
        else if (v >= 30 && v <= 37) fg = (fg & 16) | swap[v - 30];
        else if (v >= 90 && v <= 97) fg = (fg & 16) | (8 + swap[v - 90]);
        else if (v >= 40 && v <= 47) bg = swap[v - 40];
      }
    }
  }
};

// A host whose screen is kept in memory, whose clock stands still and whose
// pauses are only noted.
struct FakeBullHost {
  char* buffer = nullptr;
  size_t size = 0;
  FILE* stream = open_memstream(&buffer, &size);
  AnsiConsole console{stream, false};
  DateTime clock{2024, 9, 12, 23, 10, 5};
  std::vector<double> pauses;
  BullHost host{console, [this] { return clock; }, [this](double s) { pauses.push_back(s); }};

  ~FakeBullHost() {
    fclose(stream);
    free(buffer);
  }

  // The bytes drawn so far.
  std::string Output() {
    fflush(stream);
    return std::string(buffer, size);
  }
  ScreenGrid Screen() { return ScreenGrid(Output()); }
};

}  // namespace kz
