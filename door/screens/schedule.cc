/*
 * Loads the current week's games into the player state and runs the pick screen over them until it
 * finishes or the week turns out to be absent. LoadGames fills the list that PickScreen then works
 * on, and LoadWeekSchedule turns the way PickScreen ended into the next screen.
 */
#include "door/screens/schedule.h"

#include <vector>

#include "common/errors.h"
#include "common/week_games.h"
#include "door/call/output.h"
#include "door/call/player_state.h"
#include "door/call/terminal.h"
#include "door/screens/pick_screen.h"

namespace kz {

namespace {

// Reads the week's games into the caller's week, none picked; false when the file is missing or
// empty or has no marker for the week.
bool LoadGames(const ScreenContext& s) {
  std::optional<std::vector<std::string>> games;
  try {
    games = ReadWeekGames(s.player.currentWeek);
  } catch (const RunTimeError& e) {
    if (e.code == kOverflow) {
      // The week is refused before anything is shown or stored.
      s.out.Line("Week " + std::to_string(s.player.currentWeek) +
                 " of NFL.TXT has more than 100 games. Have SYSOP check and "
                 "recompile KZ-PLAY.TXT File!");
    }
    // Rethrown for every code, overflow included: the message above only adds to the error
    // handling further up.
    throw;
  }
  // No value means no such week; an empty list is a week without games and still goes to the pick
  // screen.
  if (!games) return false;
  // Clearing first makes a reload drop the picks of the round before.
  s.player.games.clear();
  for (std::string& line : *games) s.player.games.push_back({std::move(line), std::nullopt});
  return true;
}

}  // namespace

Screen LoadWeekSchedule(const ScreenContext& s, PickUse use) {
  for (;;) {
    s.out.NewScreen();
    if (use != PickUse::kResults) {
      s.out.Line();
      s.out.Line();
    }
    s.out.Centred(Colour::kGreen, "Searching Database !  One Moment Please....");
    if (!LoadGames(s)) return Screen::kSeasonOver;
    s.player.separatorBar = std::string(49, '\x16');
    switch (PickScreen(s, use)) {
      case PickEnd::Menu:
        return Screen::kMenu;
      case PickEnd::ResultsTitle:
        return Screen::kResultsEntry;
      // Leaves only the switch, so the loop loads the file again.
      case PickEnd::Reload:
        break;
    }
  }
}

void SeasonOverScreen(Terminal& out, PlayerState& player) {
  const auto yellow = Colour::kYellow, blue = Colour::kBlue;
  out.NewScreen();
  out.Line();
  player.separatorBar = std::string(49, '\x16');
  out.Centred(blue, player.separatorBar);
  out.Line();
  out.Centred(yellow, "THANK YOU for Playing the DE Duvi  !");
  out.Centred(yellow, "According to the game data file the");
  out.Centred(Colour::kRed, "SEASON HAS CONCLUDED !!");
  out.Centred(yellow, "SEE YOU NEXT YEAR !!");
  out.Line();
  out.Centred(blue, player.separatorBar);
  out.Wait(12);
}

}  // namespace kz
