/*
 * Turns the finished ASCII bulletin into coloured text, picking each line's colour purely by its
 * position and not by what it says. ColourPrefix keeps no state: the caller hands back the prefix
 * it got for the line before, and that is how a colour runs on past the table. Adding or removing
 * a bulletin line therefore shifts the colours of the lines after it.
 */
#include "bulletin/ansi_bulletin.h"

namespace kz {

namespace {
constexpr std::string_view kGreen = "\x1b[1;32;40m";
constexpr std::string_view kMagenta = "\x1b[1;35;40m";
constexpr std::string_view kYellow = "\x1b[1;33;40m";
constexpr std::string_view kRed = "\x1b[1;31;40m";
constexpr std::string_view kBlue = "\x1b[1;34;40m";
constexpr std::string_view kWhite = "\x1b[1;37;40m";
}  // namespace

std::string ColourPrefix(size_t lineNumber, std::string_view previous) {
  switch (lineNumber) {
    case 1:
      return "";
    case 2:
      return std::string(kGreen);
    case 3:
      return std::string(kMagenta);
    case 4:
      return std::string(kYellow);
    case 5:
    case 6:
      return std::string(kRed);
    case 7:
      return std::string(kYellow);
    case 8:
      return std::string(kBlue);
    case 21:
      return std::string(kWhite);
    case 22:
      return std::string(kGreen);
    case 23:
      return std::string(kBlue);
    case 24:
      return std::string(kYellow);
  }
  // Even lines are yellow and odd ones magenta, so 9 starts magenta and 20 ends yellow.
  if (lineNumber >= 9 && lineNumber <= 20)
    return std::string(lineNumber % 2 == 0 ? kYellow : kMagenta);
  return std::string(previous);
}

std::string AnsiBulletinText(const std::vector<std::string>& asciiLines) {
  std::string out(kRipPreamble);
  out += "\r\n";
  std::string prefix;
  for (size_t i = 0; i < asciiLines.size(); ++i) {
    // The table counts from 1, hence i + 1; the first line gets an empty prefix.
    prefix = ColourPrefix(i + 1, prefix);
    out += prefix + asciiLines[i] + "\r\n";
  }
  out += std::string(kWhite) + "\r\n";
  return out;
}

}  // namespace kz
