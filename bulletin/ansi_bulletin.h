// The ANSI bulletin: the ASCII bulletin's lines behind colour prefixes, with
// a RIPscrip preamble in front and white selected at the end.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kz {

// Kills mouse fields, resets the windows and sets the text window, then
// ends the scene three times, so RIPscrip terminals show plain text after.
inline constexpr std::string_view kRipPreamble = "!|1K|*|w01002G1111|#|#|#";

// The colour prefix of line `lineNumber` (from 1) of the ASCII bulletin;
// lines the colour table does not name keep `previous`.
std::string ColourPrefix(size_t lineNumber, std::string_view previous);

// The ANSI bulletin's bytes made from the ASCII bulletin's lines, each line
// ended by CR LF.
std::string AnsiBulletinText(const std::vector<std::string>& asciiLines);

}  // namespace kz
