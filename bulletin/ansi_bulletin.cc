/*
 * Turns the ASCII bulletin's lines into ANSI bytes: AnsiBulletinText picks each line's colour by
 * its number and hands the pairs to AnsiText, which frames any coloured lines, whatever chose
 * their colours.
 */
#include "bulletin/ansi_bulletin.h"

namespace kz {

std::string ColourPrefix(size_t lineNumber, std::string_view previous) {
  switch (lineNumber) {
    case 1:
      return "";
    case 2:
      return std::string(kAnsiGreen);
    case 3:
      return std::string(kAnsiMagenta);
    case 4:
      return std::string(kAnsiYellow);
    case 5:
    case 6:
      return std::string(kAnsiRed);
    case 7:
      return std::string(kAnsiYellow);
    case 8:
      return std::string(kAnsiBlue);
    case 21:
      return std::string(kAnsiWhite);
    case 22:
      return std::string(kAnsiGreen);
    case 23:
      return std::string(kAnsiBlue);
    case 24:
      return std::string(kAnsiYellow);
  }
  // Even lines are yellow and odd ones magenta: 9 is magenta, 20 yellow.
  if (lineNumber >= 9 && lineNumber <= 20)
    return std::string(lineNumber % 2 == 0 ? kAnsiYellow : kAnsiMagenta);
  return std::string(previous);
}

std::string AnsiBulletinText(const std::vector<std::string>& asciiLines) {
  std::vector<ColouredLine> lines;
  std::string prefix;
  for (size_t i = 0; i < asciiLines.size(); ++i) {
    // The table counts from 1, and the last prefix is fed back for lines it does not name.
    prefix = ColourPrefix(i + 1, prefix);
    lines.push_back({asciiLines[i], prefix});
  }
  return AnsiText(lines);
}

std::string AnsiText(const std::vector<ColouredLine>& lines) {
  std::string out(kRipPreamble);
  out += "\r\n";
  for (const auto& line : lines) out += line.colour + line.text + "\r\n";
  out += std::string(kAnsiWhite) + "\r\n";
  return out;
}

}  // namespace kz
