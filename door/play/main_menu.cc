#include "door/play/main_menu.h"

#include "common/text.h"
#include "door/call/output.h"
#include "door/call/sysop_keys.h"
#include "door/play/check_caller.h"
#include "door/play/door_hours.h"
#include "door/play/lines.h"
#include "door/play/results_offer.h"
#include "door/play/schedule.h"
#include "door/zuzu/scoreboard.h"
#include "door/zuzu/small_screens.h"
#include "door/zuzu/week_review.h"
#include "door/zuzu/week_state.h"

namespace kz {

namespace {

bool ReviewOffered(const Door& d) {
  return NumericValue(d.call.startWeek) < d.player.currentWeek;
}

// The menu's title rows; the already-played screen goes on from here.
void MenuHeader(Door& d) {
  const auto red = &OutputLayer::WriteRed, yellow = &OutputLayer::WriteYellow;
  NewScreen(d);
  d.player.separatorBar = std::string(40, '\xfe');
  CentredLine(d, red, d.player.separatorBar);
  CentredLine(d, yellow, "THE DE DUVI   Week:" + NumberText(d.player.currentWeek));
  CentredLine(d, red, d.player.separatorBar);
  CentredLine(d, &OutputLayer::WriteWhite, "Playing on " + d.call.bbsName + " BBS");
  if (d.call.menuComment.empty())
    EmptyLine(d);
  else
    CentredLine(d, yellow, d.call.menuComment);
  CentredLine(d, red, d.player.separatorBar);
  EmptyLine(d);
}

// The choices and the prompt; returns the answer upper-cased.
std::string MenuChoices(Door& d) {
  const auto white = &OutputLayer::WriteWhite, yellow = &OutputLayer::WriteYellow;
  const auto green = &OutputLayer::WriteGreen, red = &OutputLayer::WriteRed;
  CentredLine(d, green, "Please Select:");
  EmptyLine(d);
  CentredLine(d, white, "[S]coreboard");
  CentredLine(d, yellow, "[I]nstructions");
  if (d.player.callMode == "PICKED TEAMS")
    CentredLine(d, &OutputLayer::WriteBlue,
                "You Have Already Selected Your Team Choices for This Week!");
  else
    CentredLine(d, white, "Select Your [T]eams");
  CentredLine(d, red, "[V]iew this Weeks Zuzu");
  if (ReviewOffered(d)) CentredLine(d, green, "[R]eview Previous Week(s) History");
  CentredLine(d, yellow, "[E]xit");
  EmptyLine(d);
  CentredLine(d, red, d.player.separatorBar);
  CentredLine(d, green, DoorLockedLine(d));
  CentredLine(d, red, d.player.separatorBar);
  EmptyLine(d);
  d.Out.outLine = Centred("Your Choice : ");
  d.Out.WriteWhite();
  return Ask(d, "");
}

// One pass of the menu: the checks, the screen, the choice.
void MenuPass(Door& d) {
  if (d.player.callMode == "USERUPDATE") {
    d.player.callMode = "";
  } else if (d.player.callMode != "PICKED TEAMS") {
    DoorHours(d);
    if (d.player.statusWord != "OK") DoorClosedScreen(d);
    CheckCaller(d);
    if (d.player.statusWord == "BADUSER") LockoutScreen(d);
    if (d.player.statusWord == "NEED UPDATE") {
      if (!CallerTrusted(d)) ZuzuNotReadyScreen(d);
      ResultsEntryOffer(d);
      return;
    }
  }
  MenuHeader(d);
  if (d.player.statusWord == "ALREADY PLAYED") AlreadyPlayedScreen(d);
  std::string choice = MenuChoices(d);
  if (choice == "T" && d.player.callMode != "PICKED TEAMS") {
    LoadWeekSchedule(d);
  } else if (choice == "V") {
    d.player.viewMode = "DISPLAY";
    LoadWeekSchedule(d);
  } else if (choice == "I") {
    InstructionsScreen(d);
  } else if (choice == "S") {
    Scoreboard(d);
  } else if (choice == "E") {
    EndCall(d);
  } else if (choice == "R" && ReviewOffered(d)) {
    WeekReview(d);
  }
}

}  // namespace

void MainMenu(Door& d) {
  for (;;) MenuPass(d);
}

}  // namespace kz
