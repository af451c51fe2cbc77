// The week's games from NFL.TXT, and the screen for a week the schedule
// does not have.
#pragma once

#include <string>
#include <string_view>

#include "common/week_games.h"
#include "door/call/door.h"

namespace kz {

// How a run of the pick screen ended.
enum class ScheduleEnd {
  Menu,          // back to the main menu
  ResultsTitle,  // results entry began again: show its title, then reload
};

// Loads currentWeek's games from NFL.TXT into gameLines and gameCount and
// runs the pick screen over them, reloading when it asks to start over;
// shows SeasonOverScreen when the week is not in the file. A week of more
// than 100 games, or a game without " at ", goes to the error trap.
ScheduleEnd LoadWeekSchedule(Door& d);

// Replaces game record i (from 1) of gameLines with its game line.
void FormatGameLine(Door& d, int i);

// The season-is-over screen; returns to the menu after its pause.
void SeasonOverScreen(Door& d);

}  // namespace kz
