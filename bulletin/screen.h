// The generator's progress screen: the banner box and texts at places.
#pragma once

#include <string_view>

#include "common/console.h"

namespace kz {

// Clears the screen and draws the box of rows 1-10 with the title, the
// usage line and the two bulletin paths; leaves the colours at 14 on 1.
void DrawBanner(AnsiConsole& screen, std::string_view asciiPath, std::string_view ansiPath);

// Writes `text` at `row`, `col` in the colours in effect.
void ShowAt(AnsiConsole& screen, int row, int col, std::string_view text);

// Blanks 50 columns of `row` from column 15 (the progress texts' room).
void BlankProgressRow(AnsiConsole& screen, int row);

}  // namespace kz
