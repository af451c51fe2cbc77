#include "door/screens/results_offer.h"

#include "common/text.h"
#include "door/call/input.h"
#include "door/call/output.h"
#include "door/pool/caller_check.h"
#include "door/pool/door_hours.h"
#include "door/pool/week_state.h"
#include "door/screens/schedule.h"

namespace kz {

namespace {

bool SameName(std::string_view a, std::string_view b) { return !a.empty() && EqualNoCase(a, b); }

}  // namespace

bool CallerTrusted(const CallState& call) {
  return call.trustEveryone || call.localCall || SameName(call.sysopName, call.callerName) ||
         SameName(call.trustSetting, call.callerName);
}

bool CallerIsSysopOrTrusted(const CallState& call) {
  std::string caller = Upper(call.callerName);
  return (!caller.empty() && (caller == call.trustSetting || caller == call.sysopName)) ||
         call.localCall;
}

void ResultsEntryTitle(Terminal& out, PlayerState& player) {
  player.mode = CallMode::kResults;
  out.NewScreen();
  out.Centred(Colour::kGreen, "Update Last Weeks Zuzu ! PLEASE ENTER WINNING TEAMS !");
  out.Centred(Colour::kRed, player.separatorBar);
}

Screen ResultsEntryOffer(Door& d) {
  const auto red = Colour::kRed, green = Colour::kGreen;
  if (DoorHours(d.call, d.clock.Now()) != DoorHoursAnswer::kOpen) return Screen::kMenu;
  // The next week's picks file is there from the offer on, taken or not
  // (the update empties it again, under its lock).
  EmptyNextPicksFile(d.player.currentWeek);
  d.player.separatorBar = std::string(49, '\x16');

  d.Out.NewScreen();
  d.Out.Line();
  d.Out.Centred(red, d.player.separatorBar);
  d.Out.Centred(green, "The DE Duvi is ready to be played BUT the SYSOP asks");
  d.Out.Centred(green, "if you would please enter the winners of last weeks");
  d.Out.Centred(green, "games so the pool can be updated.");
  d.Out.Centred(red, d.player.separatorBar);
  d.Out.Line();
  if (!CallerIsSysopOrTrusted(d.call)) {
    d.Out.Centred(Colour::kMagenta, "** WARNING **");
    d.Out.Line();
    d.Out.Centred(green, "INPUTING The data incorrectly will get you kicked out");
    d.Out.Centred(green, "of the pool. NEVER to return again !!");
  }
  d.Out.Line();
  d.Out.Centred(red, "Would you like to enter the winning teams for last week");
  if (d.Out.Ask("now and reset the pool for all to play ? Y/N ", Align::kCentre) != "Y")
    return Screen::kFarewell;

  d.Out.NewScreen();
  d.Out.Line();
  d.Out.Line();
  d.Out.Centred(red, d.player.separatorBar);
  d.Out.Centred(Colour::kYellow, "Please Verify That you want to Update the Zuzu by entering");
  if (d.Out.Ask("YES : ", Align::kCentre) != "YES") return Screen::kFarewell;
  d.Out.Centred(Colour::kWhite,
                d.call.callerName + ", Entering Menu to Update Scores of Zuzu. Please Wait....");
  Pause(d, 6);
  return Screen::kResultsEntry;
}

Screen ResultsEntry(Door& d) {
  ResultsEntryTitle(d.Out, d.player);
  return LoadWeekSchedule(d, PickUse::kResults);
}

}  // namespace kz
