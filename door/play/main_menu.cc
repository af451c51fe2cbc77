/*
 * Shows the main menu once and returns the screen to go to next. Before drawing, it checks the
 * door's hours and the caller's standing, and takes over the pool's week from that check. The
 * player's mode decides whether the checks run at all, and both the choices shown and the answers
 * accepted depend on it.
 */
#include "door/play/main_menu.h"

#include "common/text.h"
#include "door/call/output.h"
#include "door/call/input.h"
#include "door/play/check_caller.h"
#include "door/play/door_hours.h"
#include "door/play/lines.h"

namespace kz {

namespace {

// There is history only once the pool has moved past its first week: with a start week of 3, week
// 3 offers nothing and week 4 does.
bool ReviewOffered(const Door& d) {
  return NumericValue(d.call.startWeek) < d.player.currentWeek;
}

// The menu's title rows; the already-played screen goes on from here.
void MenuHeader(Door& d) {
  const auto red = &OutputLayer::WriteRed, yellow = &OutputLayer::WriteYellow;
  NewScreen(d);
  // Set again on each showing, because other screens leave a bar of another length in the shared
  // state.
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
  if (d.player.mode == CallMode::kPicked)
    CentredLine(d, &OutputLayer::WriteBlue,
                "You Have Already Selected Your Team Choices for This Week!");
  else
    CentredLine(d, white, "Select Your [T]eams");
  CentredLine(d, red, "[V]iew this Weeks Zuzu");
  if (ReviewOffered(d)) CentredLine(d, green, "[R]eview Previous Week(s) History");
  CentredLine(d, yellow, "[E]xit");
  EmptyLine(d);
  CentredLine(d, red, d.player.separatorBar);
  CentredLine(d, green, DoorLockedLine(d.call));
  CentredLine(d, red, d.player.separatorBar);
  EmptyLine(d);
  // Written in white first; Ask then gets an empty prompt and reads the answer on the same line.
  d.Out.outLine = Centred("Your Choice : ");
  d.Out.WriteWhite();
  return Ask(d, "");
}

}  // namespace

Screen MainMenu(Door& d) {
  CallerStatus status = CallerStatus::kMayPlay;
  // Coming from results entry, the checks are skipped for this one showing; clearing the mode
  // brings them back at the next.
  if (d.player.mode == CallMode::kResults) {
    // A caller in mode kPicked skips the checks every time, so the menu stays usable after the
    // door closes.
    d.player.mode = CallMode::kNone;
  } else if (d.player.mode != CallMode::kPicked) {
    DoorHoursAnswer hours = DoorHours(d.call, Now(d));
    if (hours == DoorHoursAnswer::kClosed) return Screen::kDoorClosed;
    CallerCheck check = CheckCaller(d.call, hours, d.player.currentWeek);
    // Stored before the header is drawn, since the title shows this week.
    d.player.currentWeek = check.week;
    status = check.status;
    if (status == CallerStatus::kLockedOut) return Screen::kLockedOut;
    if (status == CallerStatus::kResultsDue)
      return CallerTrusted(d.call) ? Screen::kResultsOffer : Screen::kNotReady;
  }
  // Drawn before the status test because the already-played screen continues below these rows.
  MenuHeader(d);
  if (status == CallerStatus::kAlreadyPlayed) return Screen::kAlreadyPlayed;
  std::string choice = MenuChoices(d);
  if (choice == "T" && d.player.mode != CallMode::kPicked) return Screen::kPicks;
  if (choice == "V") return Screen::kView;
  if (choice == "I") return Screen::kInstructions;
  if (choice == "S") return Screen::kScoreboard;
  if (choice == "E") return Screen::kFarewell;
  // Tests the offer again, so R does nothing when its line was not shown.
  if (choice == "R" && ReviewOffered(d)) return Screen::kReview;
  // Any other answer shows the menu again, with the checks repeated where the mode calls for them.
  return Screen::kMenu;
}

}  // namespace kz
