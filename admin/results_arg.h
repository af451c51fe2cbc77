// The results a sysop gives kz-pool: one character per game in game order
// ("1" the visitor, "2" the home team, "0" a tie), or a file with one team
// name (or "tie") a line in game order.
#pragma once

#include <string>
#include <vector>

namespace kz {

// The results for the week of `gameLines` from `given`: digits are the
// results themselves; anything else names a file of team names. Refuses
// (Refusal) a wrong number of results, a character other than 0, 1 or 2, a
// team that is not in its game, and a file that cannot be read.
std::string ParseResults(const std::string& given, const std::vector<std::string>& gameLines);

// The visitor and the home team of a game line, without the padding.
std::pair<std::string, std::string> GameTeams(const std::string& gameLine);

}  // namespace kz
