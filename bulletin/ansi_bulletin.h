// The ANSI bulletin: the ASCII bulletin's lines behind colour prefixes, with
// a RIPscrip preamble in front and white selected at the end.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kz {

// The bulletins' colours: bright, on black.
inline constexpr std::string_view kAnsiGreen = "\x1b[1;32;40m";
inline constexpr std::string_view kAnsiMagenta = "\x1b[1;35;40m";
inline constexpr std::string_view kAnsiYellow = "\x1b[1;33;40m";
inline constexpr std::string_view kAnsiRed = "\x1b[1;31;40m";
inline constexpr std::string_view kAnsiBlue = "\x1b[1;34;40m";
inline constexpr std::string_view kAnsiWhite = "\x1b[1;37;40m";

// Kills mouse fields, resets the windows and sets the text window, then
// ends the scene three times, so RIPscrip terminals show plain text after.
inline constexpr std::string_view kRipPreamble = "!|1K|*|w01002G1111|#|#|#";

// The colour prefix of line `lineNumber` (from 1) of the ASCII bulletin;
// lines the colour table does not name keep `previous`.
std::string ColourPrefix(size_t lineNumber, std::string_view previous);

// The ANSI bulletin's bytes made from the ASCII bulletin's lines, each line
// ended by CR LF.
std::string AnsiBulletinText(const std::vector<std::string>& asciiLines);

// A line of a bulletin and the colour it is shown in (empty: none).
struct ColouredLine {
  std::string text;
  std::string colour;
};

// An ANSI bulletin's bytes: the preamble, each line behind its colour, and
// white selected at the end, every line ended by CR LF.
std::string AnsiText(const std::vector<ColouredLine>& lines);

}  // namespace kz
