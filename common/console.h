// Console helpers shared by the programs: PC colours as ANSI sequences,
// cursor positions, the centring rules, and code page 437 shown as UTF-8.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace kz {

// The ANSI sequence that selects PC text colour `fg` (0-15, +16 blinking)
// on background `bg` (its low three bits).
std::string ColourSequence(int fg, int bg);

// ESC [row;colH, rows and columns from 1.
std::string CursorSequence(int row, int col);

// Code page 437 bytes as UTF-8 (control characters below 32 pass through,
// except 22, the pick screen's bar).
std::string Cp437ToUtf8(std::string_view bytes);

// The character a PC screen shows for cell byte `c`: a blank for 0, the
// pictures of 1-31 and 127, the code page's letters and lines above 127.
char32_t Cp437CodePoint(unsigned char c);

// Appends code point `cp` (below U+10000) to `out` as UTF-8.
void AppendUtf8(std::string& out, char32_t cp);

// What a terminal is sent to show one screen cell, never a control byte:
// with `utf8` the cell's character as UTF-8; without, printable ASCII and
// the bytes above 159 as they are, a blank for 0 and "." for the rest
// (128-159 are controls on an eight-bit terminal).
std::string Cp437Glyph(unsigned char c, bool utf8);

// True when the locale says the terminal takes UTF-8.
bool LocaleIsUtf8();

// The door's and the bulletin's centring: INT((80 - length) / 2) blanks in
// front of a text shorter than 80 characters, none otherwise.
int CentreBlanks(size_t length);

// The banner rule: column (width - length) / 2 + offset, rounded to the
// nearest with halves to even (the maintenance screen uses 80 and 2).
int CentreColumn(int width, size_t length, int offset);

// Draws on standard output with ANSI codes; text bytes are code page 437,
// turned into UTF-8 when the locale is UTF-8.
class AnsiConsole {
 public:
  // Draws on `out`, in UTF-8 when the locale takes it.
  explicit AnsiConsole(FILE* out = stdout);
  // With the UTF-8 choice given instead of taken from the locale (tests).
  AnsiConsole(FILE* out, bool utf8) : out_(out), utf8_(utf8) {}
  // Clears the screen and homes the cursor.
  void Clear();
  // Puts the cursor at `row`, `col` (from 1).
  void MoveTo(int row, int col);
  // Selects PC colours as ColourSequence does.
  void SetColour(int fg, int bg);
  // Writes code page 437 text at the cursor.
  void Write(std::string_view cp437);
  // Ends the line: CR LF.
  void NewLine();
  // Sounds the terminal's bell.
  void Bell();
  // Sends everything buffered so far.
  void Flush();

 private:
  FILE* out_;
  bool utf8_;
};

// One row of the programs' banner box: five blanks in `leadFg` on `leadBg`
// (a negative `leadFg` keeps the colours in effect), then `left`, 68 times
// `fill` and `right` in grey on blue.
void BannerBoxRow(AnsiConsole& console, int row, int leadFg, int leadBg, char left, char fill,
                  char right);

}  // namespace kz
