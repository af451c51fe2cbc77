/*
 * Each screen clears the display and writes through d.Out; the first two hold for a timed pause
 * and return the Screen to go to next, while the instructions wait for Return.
 */
#include "door/zuzu/small_screens.h"

#include "common/files.h"
#include "door/call/input.h"
#include "door/call/output.h"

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
  // No key is asked for, so these ten seconds are the caller's time to read the message before the
  // call ends.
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

void InstructionsScreen(Door& d) {
  d.Out.NewScreen();
  // The screen is already cleared when the file is read, so a failed read leaves no instructions
  // shown.
  for (const std::string& line : ReadLines(kInstructionsFile))
    d.Out.Line(Colour::kGreen, line, Align::kMarked);
  d.Out.Ask("Hit Return", Align::kCentre);
}

}  // namespace kz
