// The rows of the standings and of the top weekly winners, laid out alike
// on the door's scoreboards and in the bulletins.
#pragma once

#include <cstddef>
#include <string>

#include "common/records.h"

namespace kz {

// The first `width` characters of `text` padded with blanks: a column of
// a row.
std::string Field(const std::string& text, size_t width);

// Last week's entry and the overall entry side by side: 4 blanks, each
// name cut or filled to 22 columns, each score after 3 and 2 blanks cut or
// filled to 6, 12 blanks between the two (an empty Pair: blank columns).
std::string StandingsRow(const Pair& lastWeek, const Pair& overall);

// One entry of the weeks won: 20 blanks, the name in 25 columns, 8 blanks,
// the count in 6.
std::string PeriodWinsRow(const Pair& entry);

}  // namespace kz
