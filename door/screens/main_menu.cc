#include "door/screens/main_menu.h"

#include "common/text.h"
#include "door/call/input.h"
#include "door/call/output.h"
#include "door/pool/caller_check.h"
#include "door/pool/door_hours.h"
#include "door/screens/league_screen.h"
#include "door/screens/results_offer.h"

namespace kz {

namespace {

bool ReviewOffered(const Door& d) { return NumericValue(d.call.startWeek) < d.player.currentWeek; }

// The menu's title rows; the already-played screen goes on from here.
void MenuHeader(Door& d) {
  const auto red = Colour::kRed, yellow = Colour::kYellow;
  d.Out.NewScreen();
  d.player.separatorBar = std::string(40, '\xfe');
  d.Out.Centred(red, d.player.separatorBar);
  d.Out.Centred(yellow, "THE DE DUVI   Week:" + NumberText(d.player.currentWeek));
  d.Out.Centred(red, d.player.separatorBar);
  d.Out.Centred(Colour::kWhite, "Playing on " + d.call.bbsName + " BBS");
  if (d.call.menuComment.empty()) d.Out.Line();
  else d.Out.Centred(yellow, d.call.menuComment);
  d.Out.Centred(red, d.player.separatorBar);
  d.Out.Line();
}

// The choices and the prompt, [L]eague only in a league pool; returns the
// answer upper-cased.
std::string MenuChoices(Door& d, bool league) {
  const auto white = Colour::kWhite, yellow = Colour::kYellow;
  const auto green = Colour::kGreen, red = Colour::kRed;
  d.Out.Centred(green, "Please Select:");
  d.Out.Line();
  d.Out.Centred(white, "[S]coreboard");
  d.Out.Centred(yellow, "[I]nstructions");
  if (d.player.mode == CallMode::kPicked)
    d.Out.Centred(Colour::kBlue, "You Have Already Selected Your Team Choices for This Week!");
  else d.Out.Centred(white, "Select Your [T]eams");
  d.Out.Centred(red, "[V]iew this Weeks Zuzu");
  if (ReviewOffered(d)) d.Out.Centred(green, "[R]eview Previous Week(s) History");
  if (league) d.Out.Centred(Colour::kMagenta, "[L]eague Standings");
  d.Out.Centred(yellow, "[E]xit");
  d.Out.Line();
  d.Out.Centred(red, d.player.separatorBar);
  d.Out.Centred(green, DoorLockedLine(d.call));
  d.Out.Centred(red, d.player.separatorBar);
  d.Out.Line();
  return d.Out.Ask(Colour::kWhite, "Your Choice : ", Align::kCentre);
}

}  // namespace

Screen MainMenu(Door& d) {
  CallerStatus status = CallerStatus::kMayPlay;
  if (d.player.mode == CallMode::kResults) {
    d.player.mode = CallMode::kNone;
  } else if (d.player.mode != CallMode::kPicked) {
    DoorHoursAnswer hours = DoorHours(d.call, d.clock.Now());
    if (hours == DoorHoursAnswer::kClosed) return Screen::kDoorClosed;
    CallerCheck check =
        CheckCaller(d.call, d.call.callerName, d.call.storedName, hours, d.player.currentWeek);
    d.player.currentWeek = check.week;
    status = check.status;
    if (status == CallerStatus::kLockedOut) return Screen::kLockedOut;
    if (status == CallerStatus::kResultsDue)
      return CallerTrusted(d.call) ? Screen::kResultsOffer : Screen::kNotReady;
  }
  MenuHeader(d);
  if (status == CallerStatus::kAlreadyPlayed) return Screen::kAlreadyPlayed;
  bool league = PoolLeague(d.call.configPath).has_value();
  std::string choice = MenuChoices(d, league);
  if (choice == "T" && d.player.mode != CallMode::kPicked) return Screen::kPicks;
  if (choice == "V") return Screen::kView;
  if (choice == "I") return Screen::kInstructions;
  if (choice == "S") return Screen::kScoreboard;
  if (choice == "E") return Screen::kFarewell;
  if (choice == "R" && ReviewOffered(d)) return Screen::kReview;
  if (choice == "L" && league) return Screen::kLeague;
  return Screen::kMenu;
}

}  // namespace kz
