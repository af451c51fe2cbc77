// The review of an earlier scored week.
#pragma once

#include <string>
#include <string_view>

namespace kz {

struct CallSetup;
struct PlayerState;
class Terminal;

// Asks for a week and shows its results beside the caller's picks; returns
// to the menu.
void WeekReview(Terminal& out, const CallSetup& call, const PlayerState& player);

// The picks of the first record of the picks backup `bakFile` whose name is
// `storedName` (the caller's name as the picks files store it), or "" when
// there is none.
// Throws RunTimeError when the file is missing.
std::string FindOwnBet(std::string_view bakFile, std::string_view storedName);

}  // namespace kz
