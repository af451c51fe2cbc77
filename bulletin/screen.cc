#include "bulletin/screen.h"

#include <algorithm>
#include <string>

namespace kz {

namespace {

// A path row: the text centred by the banner's rule. A path too long for the
// row starts at column 1 and is cut at column 80, so the screen never scrolls.
void PathRow(AnsiConsole& screen, int row, const std::string& text) {
  int col = std::max(1, CentreColumn(80, text.size(), 1));
  ShowAt(screen, row, col, std::string_view(text).substr(0, 81 - col));
}

}  // namespace

void DrawBanner(AnsiConsole& screen, std::string_view asciiPath, std::string_view ansiPath) {
  screen.Clear();
  BannerBoxRow(screen, 1, -1, -1, '\xC9', '\xCD', '\xBB');
  for (int row = 2; row <= 9; ++row) BannerBoxRow(screen, row, 0, 0, '\xBA', ' ', '\xBA');
  BannerBoxRow(screen, 10, 0, 0, '\xC8', '\xCD', '\xBC');
  screen.SetColour(14, 1);
  ShowAt(screen, 2, 26, "KZ-Zuzu V1.80+ BULLETIN GENERATOR");
  ShowAt(screen, 4, 18, "Correct Usage KZ-BULL followed by your .CFG file");
  PathRow(screen, 5, "Path to ASCII Bulletin : " + std::string(asciiPath));
  PathRow(screen, 6, "Path to ANSI Bulletin : " + std::string(ansiPath));
}

void ShowAt(AnsiConsole& screen, int row, int col, std::string_view text) {
  screen.MoveTo(row, col);
  screen.Write(text);
}

void BlankProgressRow(AnsiConsole& screen, int row) {
  ShowAt(screen, row, 15, std::string(50, ' '));
}

}  // namespace kz
