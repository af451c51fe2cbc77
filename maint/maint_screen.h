// The maintenance program's screens: the banner box, centred texts, and the
// screen for a pool that has no week state yet.
#pragma once

#include <string_view>

#include "common/console.h"

namespace kz {

// Clears the screen and draws the blue banner box (rows 1-11, columns 6-75)
// with the program's title and usage texts.
void DrawBanner(AnsiConsole& console);

// Writes `text` on `row` at column (80 - length) / 2 + 2, halves to even, in
// the colours in effect; throws RunTimeError 5 when that column is below 1.
void WriteCentred(AnsiConsole& console, int row, std::string_view text);

// The screen shown when WEEK.NOW is missing or cannot be read.
void MissingStateScreen(AnsiConsole& console);

}  // namespace kz
