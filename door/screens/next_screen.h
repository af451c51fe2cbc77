// What a screen of the call leads to: each screen returns it to the call's
// one loop (RunScreens), which shows it.
#pragma once

namespace kz {

// The screens of a call after the intro, and its two ordinary ends.
enum class Screen {
  kMenu,            // the main menu, its checks first
  kPicks,           // the week's games, a pick for each
  kView,            // the week's games, shown only
  kReview,          // an earlier week beside the caller's picks
  kScoreboard,      // both scoreboards, then the menu
  kLeague,          // a league pool's league standings, then the menu
  kInstructions,    // KZ-ZUZU.INS
  kResultsOffer,    // a trusted caller asked to enter the results
  kResultsEntry,    // the results entry's title, then its games
  kSeasonOver,      // the schedule has no games for the week
  kDoorClosed,      // the closed screen, then the last scoreboard
  kLockedOut,       // the lock-out screen, then the end without farewell
  kNotReady,        // results due and the caller not trusted
  kAlreadyPlayed,   // played this week, then the last scoreboard
  kLastScoreboard,  // both scoreboards, then the farewell
  kFarewell,        // the farewell line and the end of the call
  kQuit,            // the end of the call, nothing more shown
};

// How the week's games are shown: for picks, to view, or for the results.
enum class PickUse { kPicks, kView, kResults };

}  // namespace kz
