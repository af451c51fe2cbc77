/*
 * Asks a caller to enter last week's results and, after two consents, leads into the entry. The
 * offer only returns the next screen; the entry then marks the player's mode as results, draws its
 * title and hands over to the week's schedule. The menu reads that mode when the caller comes back
 * to it.
 */
#include "door/play/results_offer.h"

#include "door/call/input.h"
#include "door/call/output.h"
#include "door/play/check_caller.h"
#include "door/play/door_hours.h"
#include "door/play/lines.h"
#include "door/play/schedule.h"
#include "door/zuzu/week_state.h"

namespace kz {

void ResultsEntryTitle(Door& d) {
  d.player.mode = CallMode::kResults;
  NewScreen(d);
  CentredLine(d, &OutputLayer::WriteGreen,
              "Update Last Weeks Zuzu ! PLEASE ENTER WINNING TEAMS !");
  CentredLine(d, &OutputLayer::WriteRed, d.player.separatorBar);
}

Screen ResultsEntryOffer(Door& d) {
  const auto red = &OutputLayer::WriteRed, green = &OutputLayer::WriteGreen;
  // The hours are read again because the door may have closed since the menu looked; the menu then
  // shows the closed screen.
  if (DoorHours(d.call, Now(d)) != DoorHoursAnswer::kOpen) return Screen::kMenu;
  EmptyNextPicksFile(d.player.currentWeek);
  // Stays in the player state, and the results title draws it again.
  d.player.separatorBar = std::string(49, '\x16');

  NewScreen(d);
  EmptyLine(d);
  CentredLine(d, red, d.player.separatorBar);
  CentredLine(d, green, "The DE Duvi is ready to be played BUT the SYSOP asks");
  CentredLine(d, green, "if you would please enter the winners of last weeks");
  CentredLine(d, green, "games so the pool can be updated.");
  CentredLine(d, red, d.player.separatorBar);
  EmptyLine(d);
  if (!CallerIsSysopOrTrusted(d.call)) {
    CentredLine(d, &OutputLayer::WriteMagenta, "** WARNING **");
    EmptyLine(d);
    CentredLine(d, green, "INPUTING The data incorrectly will get you kicked out");
    CentredLine(d, green, "of the pool. NEVER to return again !!");
  }
  EmptyLine(d);
  CentredLine(d, red, "Would you like to enter the winning teams for last week");
  // Ask returns upper case, so y counts as consent; anything but the single letter, even YES,
  // declines.
  if (Ask(d, Centred("now and reset the pool for all to play ? Y/N ")) != "Y")
    return Screen::kFarewell;

  NewScreen(d);
  EmptyLine(d);
  EmptyLine(d);
  CentredLine(d, red, d.player.separatorBar);
  CentredLine(d, &OutputLayer::WriteYellow,
              "Please Verify That you want to Update the Zuzu by entering");
  // Here the whole word is needed: a second Y declines.
  if (Ask(d, Centred("YES : ")) != "YES") return Screen::kFarewell;
  CentredLine(d, &OutputLayer::WriteWhite,
              d.call.callerName + ", Entering Menu to Update Scores of Zuzu. Please Wait....");
  Pause(d, 6);
  return Screen::kResultsEntry;
}

Screen ResultsEntry(Door& d) {
  ResultsEntryTitle(d);
  return LoadWeekSchedule(d, PickUse::kResults);
}

}  // namespace kz
