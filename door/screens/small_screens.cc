#include "door/screens/small_screens.h"

#include "common/errors.h"
#include "common/files.h"
#include "common/pool_lock.h"
#include "common/week_now.h"
#include "door/call/input.h"
#include "door/call/output.h"
#include "door/pool/door_hours.h"
#include "door/pool/week_state.h"

namespace kz {

inline constexpr const char* kInstructionsFile = "KZ-ZUZU.INS";

Screen LockoutScreen(Door& d) {
  d.Out.NewScreen();
  d.Out.Line();
  d.Out.Line();
  d.Out.Centred(Colour::kRed,
              d.call.callerName + " the SYSOP has locked you out of this door  !");
  d.Out.Line();
  d.Out.Centred(Colour::kWhite, "Naughty, Naughty !!");
  Pause(d, 10);
  return Screen::kQuit;
}

Screen ZuzuNotReadyScreen(Door& d) {
  const auto green = Colour::kGreen;
  d.Out.NewScreen();
  d.Out.Line();
  d.Out.Line();
  d.Out.Centred(green, "Sorry but this week's pool is not ready yet!");
  d.Out.Centred(green, "The Last weeks DE DUVI Winning Teams need to be entered!");
  d.Out.Centred(Colour::kRed, "Please Leave a Note to the SYSOP!!");
  d.Out.Line();
  d.Out.Centred(green, "Thank You and Stop by after the Zuzu is Updated!!");
  d.Out.Line();
  d.Out.Line();
  Pause(d, 8);
  return Screen::kFarewell;
}

Screen DoorClosedScreen(Door& d) {
  const auto red = Colour::kRed, magenta = Colour::kMagenta;
  d.player.separatorBar = std::string(40, '\xfe');
  d.Out.NewScreen();
  d.Out.Line();
  d.Out.Line();
  d.Out.Centred(red, d.player.separatorBar);
  d.Out.Centred(magenta, "The Door is Closed During Actual Game Play");
  d.Out.Centred(red, d.player.separatorBar);
  d.Out.Centred(magenta, "Results of This Weeks Play and Your Next Weeks");
  d.Out.Centred(magenta, "Picks can been made AFTER 12AM " + d.call.openDayName + "!");
  d.Out.Centred(Colour::kYellow, "Stop Back Soon !!!");
  d.Out.Line();
  d.Out.Centred(red, d.player.separatorBar);
  d.Out.Centred(Colour::kGreen, DoorLockedLine(d.call));
  d.Out.Centred(red, d.player.separatorBar);
  Pause(d, 12);
  // The scoreboard shows the week on file, which another node may have moved.
  std::vector<std::string> weekNow;
  {
    PoolLock lock;  // read whole, never half way through another node's update
    weekNow = ReadLines(kWeekNowFile);
  }
  if (weekNow.empty()) throw RunTimeError(kReadPastEnd, "WEEK.NOW is empty");
  d.player.currentWeek = WeekValue(weekNow[0]);
  return Screen::kLastScoreboard;
}

Screen AlreadyPlayedScreen(Door& d) {
  const auto white = Colour::kWhite, red = Colour::kRed;
  d.Out.Centred(white, "You Have Already Selected Your Teams For the Week");
  d.Out.Centred(white, "Please Wait Until the Results are Posted");
  d.Out.Centred(white, "To Play Again !");
  d.Out.Centred(red, d.player.separatorBar);
  d.Out.Centred(Colour::kGreen, DoorLockedLine(d.call));
  d.Out.Centred(Colour::kYellow,
              "See the Results of the DE Duvi on " + d.call.openDayName);
  d.Out.Centred(red, d.player.separatorBar);
  Pause(d, 12);
  return Screen::kLastScoreboard;
}

void InstructionsScreen(Door& d) {
  d.Out.NewScreen();
  for (const std::string& line : ReadLines(kInstructionsFile))
    d.Out.Line(Colour::kGreen, line, Align::kMarked);
  d.Out.Ask("Hit Return", Align::kCentre);
}

}  // namespace kz
