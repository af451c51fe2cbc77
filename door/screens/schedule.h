// The week's games from NFL.TXT, and the screen for a week the schedule
// does not have.
#pragma once

#include <string>
#include <string_view>

#include "door/screens/next_screen.h"
#include "door/screens/screen_context.h"

namespace kz {

// Loads currentWeek's games from NFL.TXT into the caller's week and
// runs the pick screen over them in its use `use`, reloading when it asks
// to start over; leads to the menu, to the results entry's title again, or
// to the season-over screen when the week is not in the file. A week of
// more than 100 games, or a game without " at ", goes to the error trap.
Screen LoadWeekSchedule(const ScreenContext& s, PickUse use);

// The season-is-over screen and its pause (its bar kept as the player's).
void SeasonOverScreen(Terminal& out, PlayerState& player);

}  // namespace kz
