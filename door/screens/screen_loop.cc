/*
 * Drives a call's screens as a small state machine: Show draws one screen and gives the next, and
 * RunScreens repeats this until kQuit, then closes the caller's line. Screens that return a Screen
 * pick their own successor; for those that return nothing, Show names it. What one screen leaves
 * for a later one travels in the shared PlayerState, not through the loop.
 */
#include "door/screens/screen_loop.h"

#include "door/call/call_setup.h"
#include "door/platform/line.h"
#include "door/pool/caller_check.h"
#include "door/pool/door_hours.h"
#include "door/screens/league_screen.h"
#include "door/screens/main_menu.h"
#include "door/screens/results_offer.h"
#include "door/screens/schedule.h"
#include "door/screens/scoreboard.h"
#include "door/screens/small_screens.h"
#include "door/screens/week_review.h"

namespace kz {

namespace {

// Shows one screen; returns the one after it.
Screen Show(const ScreenContext& s, const std::string& farewellLine, Screen screen) {
  switch (screen) {
    case Screen::kMenu:
      return MainMenu(s);
    case Screen::kPicks:
      return LoadWeekSchedule(s, PickUse::kPicks);
    case Screen::kView:
      return LoadWeekSchedule(s, PickUse::kView);
    case Screen::kReview:
      WeekReview(s.out, s.call, s.player);
      return Screen::kMenu;
    case Screen::kScoreboard:
      Scoreboard(s.out, s.call, s.player);
      return Screen::kMenu;
    case Screen::kInstructions:
      InstructionsScreen(s.out);
      return Screen::kMenu;
    case Screen::kLeague:
      // The seat is looked up again on each visit; without one the choice drops straight back to
      // the menu.
      if (std::optional<LeagueSeat> seat = PoolLeague(s.call.configPath))
        LeagueScreen(s.out, s.call, *seat);
      return Screen::kMenu;
    case Screen::kResultsOffer:
      return ResultsEntryOffer(s);
    case Screen::kResultsEntry:
      return ResultsEntry(s);
    case Screen::kSeasonOver:
      SeasonOverScreen(s.out, s.player);
      return Screen::kMenu;
    case Screen::kDoorClosed:
      return DoorClosedScreen(s.out, s.call, s.player);
    case Screen::kLockedOut:
      return LockoutScreen(s.out, s.call.callerName);
    case Screen::kNotReady:
      return ZuzuNotReadyScreen(s.out);
    case Screen::kAlreadyPlayed:
      return AlreadyPlayedScreen(s.out, s.call, s.player);
    // Draws the same as kScoreboard but leads out of the call, so a caller sent here is not
    // offered the menu again.
    case Screen::kLastScoreboard:
      Scoreboard(s.out, s.call, s.player);
      return Screen::kFarewell;
    case Screen::kFarewell:
      return FarewellScreen(s.out, farewellLine);
    case Screen::kQuit:
      return Screen::kQuit;
  }
  // A value with no case above ends the call.
  return Screen::kQuit;
}

}  // namespace

void RunScreens(const ScreenContext& screens, const std::string& farewellLine, CallerLine& caller,
                Screen first) {
  // kQuit is tested before Show, so a `first` of kQuit draws nothing and only closes the line.
  for (Screen next = first; next != Screen::kQuit;) next = Show(screens, farewellLine, next);
  caller.Get().Close();
}

}  // namespace kz
