// A week's games as NFL.TXT gives them, in the fixed-layout game lines that
// the screens and the results log use.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kz {

// The game line of a game record (V " at " H): 15 blanks, V padded to 20,
// " at ", H right-aligned in 20; longer names are not cut. RunTimeError 5
// when the record holds no " at ".
std::string GameLine(std::string_view record);

// The game lines of `week` from NFL.TXT in the pool directory, in file
// order; nullopt when the file is missing or empty or has no marker for
// the week. RunTimeError 5 for a game without " at " and 6 (kOverflow) for
// a week of more than 100 games.
std::optional<std::vector<std::string>> ReadWeekGames(int week);

}  // namespace kz
