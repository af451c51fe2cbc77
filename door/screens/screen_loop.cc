#include "door/screens/screen_loop.h"

#include "door/call/sysop_keys.h"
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
Screen Show(Door& d, Screen screen) {
  switch (screen) {
    case Screen::kMenu:
      return MainMenu(ScreensOf(d));
    case Screen::kPicks:
      return LoadWeekSchedule(ScreensOf(d), PickUse::kPicks);
    case Screen::kView:
      return LoadWeekSchedule(ScreensOf(d), PickUse::kView);
    case Screen::kReview:
      WeekReview(d.Out, d.call, d.player);
      return Screen::kMenu;
    case Screen::kScoreboard:
      Scoreboard(d.Out, d.call, d.player);
      return Screen::kMenu;
    case Screen::kInstructions:
      InstructionsScreen(d.Out);
      return Screen::kMenu;
    case Screen::kLeague:
      if (std::optional<LeagueSeat> seat = PoolLeague(d.call.configPath))
        LeagueScreen(d.Out, d.call, *seat);
      return Screen::kMenu;
    case Screen::kResultsOffer:
      return ResultsEntryOffer(ScreensOf(d));
    case Screen::kResultsEntry:
      return ResultsEntry(ScreensOf(d));
    case Screen::kSeasonOver:
      SeasonOverScreen(d.Out, d.player);
      return Screen::kMenu;
    case Screen::kDoorClosed:
      return DoorClosedScreen(d.Out, d.call, d.player);
    case Screen::kLockedOut:
      return LockoutScreen(d.Out, d.call.callerName);
    case Screen::kNotReady:
      return ZuzuNotReadyScreen(d.Out);
    case Screen::kAlreadyPlayed:
      return AlreadyPlayedScreen(d.Out, d.call, d.player);
    case Screen::kLastScoreboard:
      Scoreboard(d.Out, d.call, d.player);
      return Screen::kFarewell;
    case Screen::kFarewell:
      return FarewellScreen(d.Out, d.call.farewellLine);
    case Screen::kQuit:
      return Screen::kQuit;
  }
  return Screen::kQuit;
}

}  // namespace

void RunScreens(Door& d, Screen first) {
  for (Screen next = first; next != Screen::kQuit;) next = Show(d, next);
  d.caller.Get().Close();
}

}  // namespace kz
