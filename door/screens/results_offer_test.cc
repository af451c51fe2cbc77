/*
 * Plays the results offer and the entry behind it with scripted answers, checking the text sent,
 * WEEK.NOW and the picks files. Most tests start at the offer through From, while those that need
 * the menu before or after it use FromMenu. DuePool supplies the state in which the offer is made.
 * Declining and running out of keystrokes both end the call, so Call is true in both cases and the
 * text sent has to tell them apart.
 */
#include "door/screens/results_offer.h"

#include <gtest/gtest.h>

#include "door/screens/main_menu.h"
#include "door/screens/test_pool.h"

namespace kz {
namespace {

// These three texts mark how far a caller got: the warning on the first page, kVerify after the
// first consent, and kTitle once the entry itself has begun.
const char kWarning[] = "** WARNING **";
const char kTitle[] = "Update Last Weeks Zuzu ! PLEASE ENTER WINNING TEAMS !";
const char kVerify[] = "Please Verify That you want to Update the Zuzu by entering";

bool Has(const std::string& text, std::string_view what) {
  return text.find(what) != std::string::npos;
}

// A pool whose week 1 results are due, with one player's picks stored.
struct DuePool : TestPool {
  // The three values become the three lines of WEEK.NOW. TRUST admits every caller, so the tests
  // can vary the name freely and still be offered the entry.
  DuePool() {
    WeekNow(" 1 ", "NEED UPDATE", " 9 ");
    dir.Write("WEEK1.DAT", "\"JANE DOE\",\"121\"\r\n");
    SetTrust(t.door.call, "TRUST");
  }
};

// Being admitted and being spared the warning are separate. TRUST admits JOHN SMITH, yet he is
// warned; the third caller is spared only because the call is local, and the last because the
// trust setting names him, in whatever case.
TEST(ResultsEntryOffer, WarnsEveryoneButTheSysopTheTrustedCallerAndALocalCall) {
  struct Case {
    const char* trust;
    const char* caller;
    bool local;
    bool warned;
  } cases[] = {
      {"TRUST", "JOHN SMITH", false, true},
      {"TRUST", "Fred C Smith", false, false},
      {"TRUST", "Sysop", true, false},
      {"TRUST", "trust", false, false},  // named as line 9's word
      {"JOHN SMITH", "john smith", false, false},
  };
  for (const Case& c : cases) {
    DuePool p;
    SetTrust(p.t.door.call, c.trust);
    SetCallerName(p.t.door.call, c.caller);
    p.t.door.call.localCall = c.local;
    EXPECT_TRUE(p.Call("N\r", From(Screen::kResultsOffer)));
    const std::string& sent = p.Sent();
    EXPECT_TRUE(Has(sent, "The DE Duvi is ready to be played BUT the SYSOP asks")) << c.caller;
    EXPECT_TRUE(Has(sent, "if you would please enter the winners of last weeks"));
    EXPECT_TRUE(Has(sent, "games so the pool can be updated."));
    EXPECT_EQ(Has(sent, kWarning), c.warned) << c.caller;
    EXPECT_EQ(Has(sent, "INPUTING The data incorrectly will get you kicked out"), c.warned);
    EXPECT_EQ(Has(sent, "of the pool. NEVER to return again !!"), c.warned);
    EXPECT_TRUE(Has(sent, "Would you like to enter the winning teams for last week"));
    EXPECT_TRUE(Has(sent, "now and reset the pool for all to play ? Y/N "));
  }
}

// The first question takes only Y and the second only YES, so "YES" fails at the first and "Y" at
// the second. A leading blank also declines, since answers are not trimmed before the comparison.
// No row finishes the entry, so WEEK.NOW and the stored picks must be unchanged in all of them.
TEST(ResultsEntryOffer, TwoConsentsInAnyCaseElseTheCallEnds) {
  struct Case {
    const char* answers;
    bool verified;  // reached the second question
    bool entered;   // reached the results entry
  } cases[] = {
      {"y\ryes\r", true, true}, {"Y\rYES\r", true, true},   {"YES\r", false, false},
      {"N\r", false, false},    {"\r", false, false},       {"y\rY\r", true, false},
      {"y\rNO\r", true, false}, {"y\r YES\r", true, false},
  };
  for (const Case& c : cases) {
    DuePool p;
    EXPECT_TRUE(p.Call(c.answers, From(Screen::kResultsOffer))) << c.answers;
    const std::string& sent = p.Sent();
    EXPECT_EQ(Has(sent, kVerify), c.verified) << c.answers;
    EXPECT_EQ(Has(sent, "JOHN SMITH, Entering Menu to Update Scores of Zuzu. Please Wait...."),
              c.entered)
        << c.answers;
    EXPECT_EQ(Has(sent, kTitle), c.entered) << c.answers;
    if (!c.entered) {
      EXPECT_TRUE(Has(sent, "Returning you to THE DEN.  Now where is FRED C the SYSOP ..."));
    }
    EXPECT_EQ(p.dir.Read("WEEK.NOW"), " 1 \r\nNEED UPDATE\r\n 9 \r\n") << c.answers;
    EXPECT_EQ(p.dir.Read("WEEK1.DAT"), "\"JANE DOE\",\"121\"\r\n");
  }
}

// An empty string from Read means the file exists; a file that is not there reads as "<missing>".
TEST(ResultsEntryOffer, DecliningLeavesTheWeekButCreatesTheNextPicksFile) {
  DuePool p;
  EXPECT_TRUE(p.Call("N\r", From(Screen::kResultsOffer)));
  EXPECT_EQ(p.dir.Read("WEEK.NOW"), " 1 \r\nNEED UPDATE\r\n 9 \r\n");
  EXPECT_EQ(p.dir.Read("WEEK2.DAT"), "");
}

TEST(ResultsEntryOffer, EmptiesANextWeekFileLeftFromBefore) {
  DuePool p;
  p.dir.Write("WEEK2.DAT", "\"ZED\",\"12\"\r\n");
  EXPECT_TRUE(p.Call("N\r", From(Screen::kResultsOffer)));
  EXPECT_EQ(p.dir.Read("WEEK2.DAT"), "");
}

// The offer is called directly so that its return value can be checked. Nothing sent and no
// WEEK2.DAT together show that the hours check comes before both the first screen and the creation
// of the file.
TEST(ResultsEntryOffer, ClosedDoorGoesBackToTheMenu) {
  DuePool p;
  p.StartAt({2024, 9, 9, 12, 0, 0});  // a Monday
  EXPECT_FALSE(p.Call("Y\rYES\r",
                      [](Door& d) { EXPECT_EQ(ResultsEntryOffer(ScreensOf(d)), Screen::kMenu); }));
  EXPECT_EQ(p.Sent(), "");
  EXPECT_EQ(p.dir.Read("WEEK2.DAT"), "<missing>");
}

// The keys are two consents, results 1, 2, 0, then R, results 2, 2, 1, C to score and E to leave
// the menu. In this use R goes back through the title and loads the schedule again, hence two
// titles and two searches, whereas in pick use R causes no second search. Only the second round
// counts, so the digits are "221".
TEST(ResultsEntryOffer, TheResultsEntryIsThePickScreenUnderItsOwnTitle) {
  DuePool p;
  p.t.host.KeepCarrier();
  EXPECT_TRUE(p.Call("Y\rYES\r1\r2\r0\rR\r2\r2\r1\rC\rE\r", FromMenu));
  const std::string& sent = p.Sent();
  EXPECT_EQ(Count(sent, kVerify), 1);  // no new consent after R
  EXPECT_EQ(Count(sent, kTitle), 2);
  EXPECT_EQ(Count(sent, "Searching Database !  One Moment Please...."), 2);
  EXPECT_EQ(Count(sent, "DE DUVI PICKS    WEEK:"), 0);
  EXPECT_EQ(Count(sent, "Enter Your Winner.  Choice #1 or #2   Tie = 0"), 2);
  // The results go to the update, not into the picks file.
  EXPECT_EQ(PickDigits(p.t.door.player.games), "221");
  EXPECT_EQ(Count(sent, "\"JOHN SMITH\""), 0);
  EXPECT_NE(p.dir.Read("WEEK.NOW"), " 1 \r\nNEED UPDATE\r\n 9 \r\n");
  // The menu that follows the update is shown without the checks, for the
  // next week.
  EXPECT_EQ(Count(sent, "Please Select:"), 1);
  EXPECT_NE(sent.find("THE DE DUVI   Week: 2"), std::string::npos);
  EXPECT_EQ(p.t.door.player.currentWeek, 2);
  EXPECT_GE(p.t.host.ElapsedSeconds(), 6);
}

// Q reloads inside LoadWeekSchedule without returning to ResultsEntry, so the search appears twice
// but the title once. The input then runs out before anything is scored.
TEST(ResultsEntryOffer, AnyOtherConfirmationReloadsWithoutTheTitle) {
  DuePool p;
  EXPECT_TRUE(p.Call("Y\rYES\r1\r2\r0\rQ\r", FromMenu));
  const std::string& sent = p.Sent();
  EXPECT_EQ(Count(sent, kTitle), 1);
  EXPECT_EQ(Count(sent, "Searching Database !  One Moment Please...."), 2);
  EXPECT_EQ(p.dir.Read("WEEK.NOW"), " 1 \r\nNEED UPDATE\r\n 9 \r\n");
}

// The schedule has only week 2 while week 1 is due. Consent therefore leads to the season-over
// screen and then the menu, and the week stays due because no results were taken.
TEST(ResultsEntryOffer, AWeekMissingFromTheScheduleEndsInTheMenu) {
  DuePool p;
  p.dir.Write("NFL.TXT", NflBytes({"2", "A at B"}));
  EXPECT_TRUE(p.Call("Y\rYES\rE\r", FromMenu));
  EXPECT_TRUE(Has(p.Sent(), "SEASON HAS CONCLUDED !!"));
  EXPECT_EQ(Count(p.Sent(), "Please Select:"), 1);
  EXPECT_EQ(p.dir.Read("WEEK.NOW"), " 1 \r\nNEED UPDATE\r\n 9 \r\n");
}

}  // namespace
}  // namespace kz
