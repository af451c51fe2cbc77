/*
 * Draws the short text screens of a call, most of which pause for a fixed time and then name their
 * successor. The closed and already-played screens lead to the last scoreboard and from there to
 * the farewell; the not-ready screen goes to the farewell directly, and the lockout skips both.
 * PlayerState carries the separator bar and the current week between screens.
 */
#include "door/screens/small_screens.h"

#include <vector>

#include "common/errors.h"
#include "common/files.h"
#include "common/pool_lock.h"
#include "common/week_files.h"
#include "common/week_now.h"
#include "door/call/call_setup.h"
#include "door/call/output.h"
#include "door/call/player_state.h"
#include "door/call/terminal.h"
#include "door/pool/door_hours.h"
#include "door/pool/week_state.h"

namespace kz {

// Found whatever the case of the name on disk, so kz-zuzu.ins serves as well.
inline constexpr const char* kInstructionsFile = "KZ-ZUZU.INS";

Screen LockoutScreen(Terminal& out, const std::string& callerName) {
  out.NewScreen();
  out.Line();
  out.Line();
  out.Centred(Colour::kRed, callerName + " the SYSOP has locked you out of this door  !");
  out.Line();
  out.Centred(Colour::kWhite, "Naughty, Naughty !!");
  out.Wait(10);
  return Screen::kQuit;
}

Screen ZuzuNotReadyScreen(Terminal& out) {
  const auto green = Colour::kGreen;
  out.NewScreen();
  out.Line();
  out.Line();
  out.Centred(green, "Sorry but this week's pool is not ready yet!");
  out.Centred(green, "The Last weeks DE DUVI Winning Teams need to be entered!");
  out.Centred(Colour::kRed, "Please Leave a Note to the SYSOP!!");
  out.Line();
  out.Centred(green, "Thank You and Stop by after the Zuzu is Updated!!");
  out.Line();
  out.Line();
  out.Wait(8);
  return Screen::kFarewell;
}

Screen DoorClosedScreen(Terminal& out, const CallSetup& call, PlayerState& player) {
  const auto red = Colour::kRed, magenta = Colour::kMagenta;
  // Sets the bar here, 40 bytes of 0xFE, so this screen does not depend on an earlier one having
  // filled it in.
  player.separatorBar = std::string(40, '\xfe');
  out.NewScreen();
  out.Line();
  out.Line();
  out.Centred(red, player.separatorBar);
  out.Centred(magenta, "The Door is Closed During Actual Game Play");
  out.Centred(red, player.separatorBar);
  out.Centred(magenta, "Results of This Weeks Play and Your Next Weeks");
  out.Centred(magenta, "Picks can been made AFTER 12AM " + call.openDayName + "!");
  out.Centred(Colour::kYellow, "Stop Back Soon !!!");
  out.Line();
  out.Centred(red, player.separatorBar);
  out.Centred(Colour::kGreen, DoorLockedLine(call));
  out.Centred(red, player.separatorBar);
  out.Wait(12);
  // The scoreboard shows the week on file, which another node may have moved.
  std::vector<std::string> weekNow;
  {
    PoolLock lock;  // read whole, never half way through another node's update
    // Read after the pause, so the week is fresh and the lock is not held while the caller waits.
    // The block's end releases it before the scoreboard is drawn.
    weekNow = ReadLines(kWeekNowFile);
  }
  // An empty file has no weekNow[0] to index, so it is raised as a read past the end.
  if (weekNow.empty()) throw RunTimeError(kReadPastEnd, "WEEK.NOW is empty");
  // Only the first line, the week, is used; the status and day lines below it are ignored.
  player.currentWeek = WeekValue(weekNow[0]);
  return Screen::kLastScoreboard;
}

// There is no NewScreen here: the text continues under what the caller already sees. The bar is
// printed as found in `player`, so it has to be set earlier in the call.
Screen AlreadyPlayedScreen(Terminal& out, const CallSetup& call, const PlayerState& player) {
  const auto white = Colour::kWhite, red = Colour::kRed;
  out.Centred(white, "You Have Already Selected Your Teams For the Week");
  out.Centred(white, "Please Wait Until the Results are Posted");
  out.Centred(white, "To Play Again !");
  out.Centred(red, player.separatorBar);
  out.Centred(Colour::kGreen, DoorLockedLine(call));
  out.Centred(Colour::kYellow, "See the Results of the DE Duvi on " + call.openDayName);
  out.Centred(red, player.separatorBar);
  out.Wait(12);
  return Screen::kLastScoreboard;
}

void InstructionsScreen(Terminal& out) {
  out.NewScreen();
  // The whole file is read before the first line is printed, so a missing one throws with nothing
  // listed. An empty file gives no lines and leaves just the prompt.
  for (const std::string& line : ReadLines(kInstructionsFile))
    out.Line(Colour::kGreen, line, Align::kMarked);
  out.Ask("Hit Return", Align::kCentre);
}

Screen FarewellScreen(Terminal& out, const std::string& farewellLine) {
  out.NewScreen();
  for (int i = 0; i < 3; ++i) out.Line(" ");
  out.EndLine();
  out.EndLine();
  out.Line(Colour::kWhite, farewellLine);
  out.Wait(3);
  return Screen::kQuit;
}

}  // namespace kz
