// Tests only: what a remote caller received, as screens of plain lines.
#pragma once

#include <string>
#include <vector>

namespace kz {

// Splits the bytes sent to the caller at every clear-screen sequence and
// each screen at its CR LF line ends, with the colour sequences removed.
// The text before the first clear screen is screen 0.
inline std::vector<std::vector<std::string>> SentScreens(const std::string& sent) {
  std::vector<std::vector<std::string>> screens(1);
  std::string line;
  for (size_t i = 0; i < sent.size(); ++i) {
    if (sent.compare(i, 4, "\x1b[2J") == 0) {
      if (!line.empty()) screens.back().push_back(line);
      line.clear();
      screens.emplace_back();
      i += 3;
      if (sent.compare(i + 1, 2, "\r\n") == 0) i += 2;  // the clear's own line end
    } else if (sent[i] == '\x1b' && i + 1 < sent.size() && sent[i + 1] == '[') {
      size_t j = i + 2;
      while (j < sent.size() && !isalpha(static_cast<unsigned char>(sent[j]))) ++j;
      i = j;
    } else if (sent.compare(i, 2, "\r\n") == 0) {
      screens.back().push_back(line);
      line.clear();
      ++i;
    } else {
      line += sent[i];
    }
  }
  if (!line.empty()) screens.back().push_back(line);
  return screens;
}

}  // namespace kz
