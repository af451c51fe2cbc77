// The sysop's 80 x 25 screen kept in memory: cells of character and
// colour, a cursor and a scrolling text window. No I/O; the host shows it.
#pragma once

#include <string>
#include <string_view>

namespace kz {

// The screen the door draws on; the host shows it to the sysop.
class LocalScreen {
 public:
  static constexpr int kRows = 25;  // the screen's size
  static constexpr int kCols = 80;

  // One character cell.
  struct Cell {
    unsigned char ch = ' ';    // the code page 437 byte
    unsigned char colour = 7;  // foreground 0-15 (+16 blinking)
    unsigned char background = 0;
    bool operator==(const Cell&) const = default;
  };
  // Every cell, by row and column from 0.
  using Grid = Cell[kRows][kCols];

  // A blank 7/0 screen, the window all 25 rows, the cursor at the top left.
  LocalScreen();

  // Clears the text window in the current colour; cursor to its top left.
  void Clear();
  // Makes rows top..bottom (1-based) the scrolling text window.
  void SetWindow(int top, int bottom);
  // Moves the cursor (rows and columns from 1).
  void Locate(int row, int col);
  // Sets the colour of later writes (background by its low three bits).
  void SetColour(int fg, int bg);
  // Shows or hides the cursor.
  void ShowCursor(bool visible) { cursorVisible_ = visible; }

  // Writes code page 437 bytes as the console prints them: CR or LF ends
  // the line, 29 and 8 move left, 28 right, 7 rings, others are glyphs.
  void Write(std::string_view bytes);
  // Ends the line (scrolling the window at its bottom).
  void NewLine();
  // Writes bytes through an ANSI driver: colour, cursor and clear
  // sequences act, the rest is written as by Write.
  void WriteAnsi(std::string_view bytes);

  // The cursor, the colours in effect and the text window.
  int CursorRow() const { return row_; }
  int CursorCol() const { return col_; }
  bool CursorVisible() const { return cursorVisible_; }
  int Colour() const { return fg_; }
  int Background() const { return bg_; }
  int WindowTop() const { return top_; }
  int WindowBottom() const { return bottom_; }
  // Bells rung by writes since the last call (the host sounds them).
  int TakeBells();

  // The cell at `row`, `col` (from 1).
  const Cell& At(int row, int col) const { return cells_[row - 1][col - 1]; }
  // All cells.
  const Grid& Cells() const { return cells_; }
  // The 80 characters of a row (from 1), trailing blanks trimmed.
  std::string Row(int row) const;
  // Rows 1..25 joined by '\n'.
  std::string Text() const;

 private:
  // One byte as Write treats it.
  void Put(unsigned char c);
  // Moves the window's rows up one, a blank row at its bottom.
  void ScrollWindow();
  // Down a row, scrolling at the window's bottom.
  void LineFeed();
  // Blanks rows `from` to `to` in the current colours.
  void ClearRows(int from, int to);
  // Acts on one ESC [ sequence of WriteAnsi.
  void AnsiSequence(char final, const std::string& params);

  Grid cells_;
  int row_ = 1, col_ = 1;
  int top_ = 1, bottom_ = kRows;
  int fg_ = 7, bg_ = 0;
  bool cursorVisible_ = true;
  int bells_ = 0;
  // ANSI driver state: 0 text, 1 after ESC, 2 inside ESC [.
  int ansiState_ = 0;
  std::string ansiParams_;
  bool ansiBold_ = false;
  int savedRow_ = 1, savedCol_ = 1;
};

}  // namespace kz
