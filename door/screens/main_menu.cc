/*
 * Runs one pass of the main menu and names the screen that follows. The checks come first and may
 * end the pass before anything is drawn; then the title rows, the choices and the prompt follow.
 * The player state carries the mode, the week and the separator bar from one pass or screen to the
 * next, so the order in which they are set matters.
 */
#include "door/screens/main_menu.h"

#include "common/text.h"
#include "door/call/call_clock.h"
#include "door/call/call_setup.h"
#include "door/call/output.h"
#include "door/call/player_state.h"
#include "door/call/terminal.h"
#include "door/pool/caller_check.h"
#include "door/pool/door_hours.h"
#include "door/screens/league_screen.h"
#include "door/screens/results_offer.h"

namespace kz {

namespace {

// Decides both whether the row is drawn and whether R is accepted. With start week 1, week 1
// offers no review and week 2 does.
bool ReviewOffered(const ScreenContext& s) {
  return s.call.startWeek.number < s.player.currentWeek;
}

// The menu's title rows; the already-played screen goes on from here.
void MenuHeader(const ScreenContext& s) {
  const auto red = Colour::kRed, yellow = Colour::kYellow;
  s.out.NewScreen();
  // Kept in the player state because MenuChoices and the pick screen draw the same bar; this must
  // run before them.
  s.player.separatorBar = std::string(40, '\xfe');
  s.out.Centred(red, s.player.separatorBar);
  s.out.Centred(yellow, "THE DE DUVI   Week:" + NumberText(s.player.currentWeek));
  s.out.Centred(red, s.player.separatorBar);
  s.out.Centred(Colour::kWhite, "Playing on " + s.call.bbsName + " BBS");
  // An empty line takes the comment's place, so the rows below stay where they are.
  if (s.call.menuComment.empty()) s.out.Line();
  else s.out.Centred(yellow, s.call.menuComment);
  s.out.Centred(red, s.player.separatorBar);
  s.out.Line();
}

// The choices and the prompt, [L]eague only in a league pool; returns the
// answer upper-cased.
std::string MenuChoices(const ScreenContext& s, bool league) {
  const auto white = Colour::kWhite, yellow = Colour::kYellow;
  const auto green = Colour::kGreen, red = Colour::kRed;
  s.out.Centred(green, "Please Select:");
  s.out.Line();
  s.out.Centred(white, "[S]coreboard");
  s.out.Centred(yellow, "[I]nstructions");
  if (s.player.mode == CallMode::kPicked)
    s.out.Centred(Colour::kBlue, "You Have Already Selected Your Team Choices for This Week!");
  else s.out.Centred(white, "Select Your [T]eams");
  s.out.Centred(red, "[V]iew this Weeks Zuzu");
  if (ReviewOffered(s)) s.out.Centred(green, "[R]eview Previous Week(s) History");
  if (league) s.out.Centred(Colour::kMagenta, "[L]eague Standings");
  s.out.Centred(yellow, "[E]xit");
  s.out.Line();
  s.out.Centred(red, s.player.separatorBar);
  s.out.Centred(green, DoorLockedLine(s.call));
  s.out.Centred(red, s.player.separatorBar);
  s.out.Line();
  return s.out.Ask(Colour::kWhite, "Your Choice : ", Align::kCentre);
}

}  // namespace

Screen MainMenu(const ScreenContext& s) {
  CallerStatus status = CallerStatus::kMayPlay;
  // After a pick the mode stays kPicked and later passes skip the checks too; otherwise the
  // caller's own new record would count as already played.
  if (s.player.mode == CallMode::kResults) {
    // Cleared at once, so the checks are skipped for this pass alone.
    s.player.mode = CallMode::kNone;
  } else if (s.player.mode != CallMode::kPicked) {
    // Asked again on each checked pass, since the door can close during a call.
    DoorHoursAnswer hours = DoorHours(s.call, s.clock.Now());
    if (hours == DoorHoursAnswer::kClosed) return Screen::kDoorClosed;
    CallerCheck check =
        CheckCaller(s.call, s.call.callerName, s.call.storedName, hours, s.player.currentWeek);
    // The check can move the week, as when an unset pool goes from 0 to its start week, so it is
    // stored before the title shows it.
    s.player.currentWeek = check.week;
    status = check.status;
    if (status == CallerStatus::kLockedOut) return Screen::kLockedOut;
    if (status == CallerStatus::kResultsDue)
      return CallerTrusted(s.call) ? Screen::kResultsOffer : Screen::kNotReady;
  }
  MenuHeader(s);
  // Returns after the title rows, which the already-played screen needs above its own text.
  if (status == CallerStatus::kAlreadyPlayed) return Screen::kAlreadyPlayed;
  bool league = PoolLeague(s.call.configPath).has_value();
  std::string choice = MenuChoices(s, league);
  // The mode is tested again because T can be typed even when its row is not shown.
  if (choice == "T" && s.player.mode != CallMode::kPicked) return Screen::kPicks;
  if (choice == "V") return Screen::kView;
  if (choice == "I") return Screen::kInstructions;
  if (choice == "S") return Screen::kScoreboard;
  if (choice == "E") return Screen::kFarewell;
  if (choice == "R" && ReviewOffered(s)) return Screen::kReview;
  if (choice == "L" && league) return Screen::kLeague;
  // An unknown or empty answer shows the menu again.
  return Screen::kMenu;
}

}  // namespace kz
