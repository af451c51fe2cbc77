/*
 * Decides who may enter last week's results and takes that caller through two questions to the
 * entry itself. ResultsEntryOffer takes the caller as already admitted and only uses
 * CallerIsSysopOrTrusted to choose whether to warn. Each function returns the next screen instead
 * of calling it. The separator bar set by the offer stays in the player state, where
 * ResultsEntryTitle picks it up.
 */
#include "door/screens/results_offer.h"

#include "common/config.h"
#include "common/text.h"
#include "common/week_files.h"
#include "door/call/call_clock.h"
#include "door/call/call_setup.h"
#include "door/call/output.h"
#include "door/call/player_state.h"
#include "door/call/terminal.h"
#include "door/pool/caller_check.h"
#include "door/pool/door_hours.h"
#include "door/pool/week_state.h"
#include "door/screens/schedule.h"

namespace kz {

namespace {

// Checking `a` alone is enough, since a non-empty `a` cannot equal an empty `b`. Callers pass the
// configured name first, so an unset name matches nobody.
bool SameName(std::string_view a, std::string_view b) { return !a.empty() && EqualNoCase(a, b); }

}  // namespace

bool CallerTrusted(const CallSetup& call) {
  return call.trust.who == Trusted::kEveryone || call.localCall ||
         SameName(call.sysopName, call.callerName) || SameName(call.trust.name, call.callerName);
}

// Only the caller's name is raised to upper case here, so the configured names must already be
// upper case to match. Under TRUST, JOHN SMITH passes CallerTrusted but gets false here and sees
// the warning.
bool CallerIsSysopOrTrusted(const CallSetup& call) {
  std::string caller = Upper(call.callerName);
  // The warning spares the caller named by line 9's word, TRUST included.
  const std::string trustWord =
      call.trust.who == Trusted::kEveryone ? kTrustEveryone : call.trust.name;
  return (!caller.empty() && (caller == trustWord || caller == call.sysopName)) || call.localCall;
}

void ResultsEntryTitle(Terminal& out, PlayerState& player) {
  player.mode = CallMode::kResults;
  out.NewScreen();
  out.Centred(Colour::kGreen, "Update Last Weeks Zuzu ! PLEASE ENTER WINNING TEAMS !");
  out.Centred(Colour::kRed, player.separatorBar);
}

Screen ResultsEntryOffer(const ScreenContext& s) {
  const auto red = Colour::kRed, green = Colour::kGreen;
  // The hours are checked again before any output or file change, so a closed door leaves the
  // screen and the next week's file untouched.
  if (DoorHours(s.call, s.clock.Now()) != DoorHoursAnswer::kOpen) return Screen::kMenu;
  // The next week's picks file is there from the offer on, taken or not
  // (the update empties it again, under its lock).
  EmptyNextPicksFile(s.player.currentWeek);
  s.player.separatorBar = std::string(49, '\x16');

  s.out.NewScreen();
  s.out.Line();
  s.out.Centred(red, s.player.separatorBar);
  s.out.Centred(green, "The DE Duvi is ready to be played BUT the SYSOP asks");
  s.out.Centred(green, "if you would please enter the winners of last weeks");
  s.out.Centred(green, "games so the pool can be updated.");
  s.out.Centred(red, s.player.separatorBar);
  s.out.Line();
  if (!CallerIsSysopOrTrusted(s.call)) {
    s.out.Centred(Colour::kMagenta, "** WARNING **");
    s.out.Line();
    s.out.Centred(green, "INPUTING The data incorrectly will get you kicked out");
    s.out.Centred(green, "of the pool. NEVER to return again !!");
  }
  s.out.Line();
  s.out.Centred(red, "Would you like to enter the winning teams for last week");
  // Only the single letter consents; "YES" at this question declines.
  if (s.out.Ask("now and reset the pool for all to play ? Y/N ", Align::kCentre) != "Y")
    return Screen::kFarewell;

  s.out.NewScreen();
  s.out.Line();
  s.out.Line();
  s.out.Centred(red, s.player.separatorBar);
  s.out.Centred(Colour::kYellow, "Please Verify That you want to Update the Zuzu by entering");
  if (s.out.Ask("YES : ", Align::kCentre) != "YES") return Screen::kFarewell;
  s.out.Centred(Colour::kWhite,
                s.call.callerName + ", Entering Menu to Update Scores of Zuzu. Please Wait....");
  s.out.Wait(6);
  return Screen::kResultsEntry;
}

// Also reached when the pick screen asks for its title again, which repeats the title but not the
// two questions.
Screen ResultsEntry(const ScreenContext& s) {
  ResultsEntryTitle(s.out, s.player);
  return LoadWeekSchedule(s, PickUse::kResults);
}

}  // namespace kz
