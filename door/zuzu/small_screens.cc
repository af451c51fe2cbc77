#include "door/zuzu/small_screens.h"

#include "common/files.h"
#include "door/call/input.h"
#include "door/call/output.h"
#include "door/play/lines.h"

namespace kz {

inline constexpr const char* kInstructionsFile = "KZ-ZUZU.INS";

Screen LockoutScreen(Door& d) {
  NewScreen(d);
  EmptyLine(d);
  EmptyLine(d);
  CentredLine(d, &OutputLayer::WriteRed,
              d.call.callerName + " the SYSOP has locked you out of this door  !");
  EmptyLine(d);
  CentredLine(d, &OutputLayer::WriteWhite, "Naughty, Naughty !!");
  Pause(d, 10);
  return Screen::kQuit;
}

Screen ZuzuNotReadyScreen(Door& d) {
  const auto green = &OutputLayer::WriteGreen;
  NewScreen(d);
  EmptyLine(d);
  EmptyLine(d);
  CentredLine(d, green, "Sorry but this week's pool is not ready yet!");
  CentredLine(d, green, "The Last weeks DE DUVI Winning Teams need to be entered!");
  CentredLine(d, &OutputLayer::WriteRed, "Please Leave a Note to the SYSOP!!");
  EmptyLine(d);
  CentredLine(d, green, "Thank You and Stop by after the Zuzu is Updated!!");
  EmptyLine(d);
  EmptyLine(d);
  Pause(d, 8);
  return Screen::kFarewell;
}

void InstructionsScreen(Door& d) {
  NewScreen(d);
  for (const std::string& line : ReadLines(kInstructionsFile))
    ColourLine(d, &OutputLayer::WriteGreen, line);
  Ask(d, Centred("Hit Return"));
}

}  // namespace kz
