/*
 * Plays scripted calls from the menu on and checks what the caller was sent and what the pool's
 * files hold afterwards. A test sets up the pool's files and the call's settings, hands over the
 * answers as one string with a Return after each, and then searches the sent text. Calls that
 * follow one another are separate pools, with the picks file carried across by the test. The last
 * two tests go wider: one starts a local call from the command line, the other compares colours
 * over many screens.
 */
#include "door/screens/main_menu.h"

#include <gtest/gtest.h>

#include <vector>

#include "common/config.h"
#include "common/records.h"
#include "door/call/startup.h"
#include "door/run_call.h"
#include "door/screens/test_pool.h"

namespace kz {
namespace {

// Shown inside the menu after a pick in this same call; the line below belongs to the
// already-played screen of a later call. The tests tell the two states apart by them.
const char kPickedLine[] = "You Have Already Selected Your Team Choices for This Week!";
const char kPlayedLine[] = "You Have Already Selected Your Teams For the Week";
const char kMenuPrompt[] = "Your Choice : ";
const char kFarewell[] = "Returning you to THE DEN.  Now where is FRED C the SYSOP ...";

bool Has(const std::string& text, std::string_view what) {
  return text.find(what) != std::string::npos;
}

TEST(MainMenu, AWeekPlayedBySeveralCallers) {
  TestPool p;
  // John picks, sees the menu without T, tries T anyway, views, leaves.
  EXPECT_TRUE(p.Call("T\r1\r2\r0\rC\rT\rv\r\rE\r", FromMenu));
  // One digit for each game in order: winner 1, winner 2, and 0 for a tie.
  EXPECT_EQ(p.dir.Read("WEEK1.DAT"), "\"JOHN SMITH\",\"120\"\r\n");
  std::string sent = p.Sent();
  EXPECT_TRUE(Has(sent, "THE DE DUVI   Week: 1"));
  EXPECT_TRUE(Has(sent, "Playing on THE DEN BBS"));
  EXPECT_TRUE(Has(sent, "Door Locked SUNDAY 5PM to TUESDAY 12AM"));
  // Just the first menu has this row; the menus after the pick show the already-selected line in
  // its place.
  EXPECT_EQ(Count(sent, "Select Your [T]eams"), 1);
  EXPECT_EQ(Count(sent, kPickedLine), 3);  // after C, after the ignored T, after the view
  // A second showing would mean that the T typed after picking had opened the picks again.
  EXPECT_EQ(Count(sent, "Enter Your Winner."), 1);
  EXPECT_EQ(Count(sent, "THIS WEEKS ZUZU"), 1);
  EXPECT_TRUE(Has(sent, kFarewell));

  // Jane and Joe pick in calls of their own; each record is appended.
  for (const char* name : {"JANE DOE", "Joe Smith"}) {
    // Each pool starts with its own files, so the picks so far are copied in before the call and
    // back out after it. That way the final file shows three records in the order of the calls.
    TestPool next;
    next.dir.Write("WEEK1.DAT", p.dir.Read("WEEK1.DAT"));
    SetCallerName(next.t.door.call, name);
    // The lower-case t, c and e work because the answers are upper-cased before they are compared.
    EXPECT_TRUE(next.Call("t\r2\r2\r2\rc\re\r", FromMenu));
    p.dir.Write("WEEK1.DAT", next.dir.Read("WEEK1.DAT"));
  }
  EXPECT_EQ(p.dir.Read("WEEK1.DAT"),
            "\"JOHN SMITH\",\"120\"\r\n\"JANE DOE\",\"222\"\r\n\"Joe Smith\",\"222\"\r\n");

  // John calls again: the already-played screen, the scoreboard, the end.
  TestPool again;
  again.dir.Write("WEEK1.DAT", p.dir.Read("WEEK1.DAT"));
  again.t.host.KeepCarrier();
  EXPECT_TRUE(again.Call("\r\r", FromMenu));  // Return on both scoreboard screens
  sent = again.Sent();
  EXPECT_TRUE(Has(sent, "THE DE DUVI   Week: 1"));
  for (const char* text : {kPlayedLine, "Please Wait Until the Results are Posted",
                           "To Play Again !", "Door Locked SUNDAY 5PM to TUESDAY 12AM",
                           "See the Results of the DE Duvi on TUESDAY", kFarewell})
    EXPECT_TRUE(Has(sent, text)) << text;
  // The already-played check returns after the title rows, before the choices and the prompt are
  // drawn.
  EXPECT_FALSE(Has(sent, "Please Select:"));
  EXPECT_FALSE(Has(sent, kMenuPrompt));
  // The screens on this path hold the caller for at least 12 seconds in total, by the fake host's
  // clock.
  EXPECT_GE(again.t.host.ElapsedSeconds(), 12);
}

// The file holds "Joe Smith": a name in other case, with a trailing blank or only its first part
// is another player, who gets the menu.
TEST(MainMenu, AlreadyPlayedMatchesTheNameInItsExactCase) {
  struct Case {
    const char* caller;
    bool played;
  } cases[] = {{"Joe Smith", true}, {"JOE SMITH", false}, {"Joe Smith ", false}, {"Joe", false}};
  for (const Case& c : cases) {
    TestPool p;
    // The player state, WEEK.NOW and the name of the picks file must all speak of week 5, or the
    // check would look at another week's records.
    p.t.door.player.currentWeek = 5;
    p.WeekNow(" 5 ", "USER UPDATED", " 3 ");
    p.dir.Write("WEEK5.DAT", "\"JANE DOE\",\"0000\"\r\n\"Joe Smith\",\"1201\"\r\n");
    SetCallerName(p.t.door.call, c.caller);
    EXPECT_TRUE(p.Call("E\r", FromMenu));
    EXPECT_EQ(Has(p.Sent(), kPlayedLine), c.played) << c.caller;
    // The two screens exclude each other, so each case is checked from both sides.
    EXPECT_EQ(Has(p.Sent(), "Please Select:"), !c.played) << c.caller;
  }
}

TEST(MainMenu, DamagedLinesOfThePicksFileAreNoRecords) {
  TestPool p;
  // Before John's record stand an unclosed name, a line without quotes and a lone quote; after it
  // comes a record with no line end. The search has to get past the first three to find him.
  p.dir.Write("WEEK1.DAT",
              "\"JANE DOE\r\ngarbage,\r\n\"\r\n\"JOHN SMITH\",\"120\"\r\n\"ZED\",\"1\"");
  EXPECT_TRUE(p.Call("E\r", FromMenu));
  EXPECT_TRUE(Has(p.Sent(), kPlayedLine));
  // Nobody's record changes.
  EXPECT_EQ(p.dir.Read("WEEK1.DAT"),
            "\"JANE DOE\r\ngarbage,\r\n\"\r\n\"JOHN SMITH\",\"120\"\r\n\"ZED\",\"1\"");
}

// Quotes and a comma in a name could read as the end of one field and the start of the next, so
// this follows such a name through writing, reading and recognition.
TEST(MainMenu, ANameWithQuotesCannotForgeARecord) {
  TestPool p;
  SetCallerName(p.t.door.call, "A\",\" 99");
  EXPECT_TRUE(p.Call("T\r1\r1\r1\rC\rE\r", FromMenu));
  // Each double quote of the name is stored as an apostrophe, which leaves the record with its two
  // fields.
  EXPECT_EQ(p.dir.Read("WEEK1.DAT"), "\"A',' 99\",\"111\"\r\n");
  // Read back, the line is one pair: the altered name and the picks 111, not the 99 from the name.
  std::vector<Pair> pairs = ReadPairs("WEEK1.DAT");
  ASSERT_EQ(pairs.size(), 1u);
  EXPECT_EQ(pairs[0], (Pair{"A',' 99", "111"}));
  // The same caller is recognised on the next call.
  TestPool again;
  // The check has to look for the name in its stored form, since the name as typed is not in the
  // file.
  again.dir.Write("WEEK1.DAT", p.dir.Read("WEEK1.DAT"));
  SetCallerName(again.t.door.call, "A\",\" 99");
  EXPECT_TRUE(again.Call("", FromMenu));
  EXPECT_TRUE(Has(again.Sent(), kPlayedLine));
}

// The lock-out list is matched without regard to case but with blanks counted, unlike the picks
// file, where case matters too.
TEST(MainMenu, LockedOutCallers) {
  struct Case {
    std::vector<std::string> names;
    bool locked;
  } cases[] = {
      {{"SOMEONE", "ELSE", "john Smith"}, true},  // third name, other case
      {{"JOHN SMITH "}, false},                   // trailing blank: compared as read
      {{" JOHN SMITH"}, false},
      {{}, false},
  };
  for (const Case& c : cases) {
    TestPool p;
    p.t.door.call.lockedOutNames = c.names;
    EXPECT_TRUE(p.Call("E\r", FromMenu));
    const std::string& sent = p.Sent();
    EXPECT_EQ(Has(sent, "JOHN SMITH the SYSOP has locked you out of this door  !"), c.locked);
    // The lock-out text and the menu are opposites: a locked-out caller never reaches the choices.
    EXPECT_EQ(Has(sent, "Naughty, Naughty !!"), c.locked);
    EXPECT_EQ(Has(sent, kFarewell), !c.locked);  // a lock-out leaves without farewell
    EXPECT_EQ(Has(sent, "Please Select:"), !c.locked);
  }
}

// Both reasons to turn the caller away hold here. MainMenu asks for the door hours first and
// returns, so the lock-out list is not reached.
TEST(MainMenu, ClosedDoorComesBeforeTheLockOut) {
  TestPool p;
  p.t.door.call.lockedOutNames = {"JOHN SMITH"};
  // Monday noon lies between the lock on Sunday at 5PM and the opening on Tuesday at 12AM.
  p.StartAt({2024, 9, 9, 12, 0, 0});  // a Monday: closed
  EXPECT_TRUE(p.Call("E\r", FromMenu));
  EXPECT_TRUE(Has(p.Sent(), "The Door is Closed During Actual Game Play"));
  EXPECT_FALSE(Has(p.Sent(), "Naughty"));
  EXPECT_FALSE(Has(p.Sent(), "Please Select:"));
}

TEST(MainMenu, TheDoorClosingDuringTheCallIsNoticedOnTheNextPass) {
  TestPool p;
  // Moves the lock to Wednesday at 5PM, so that a call starting on Wednesday at 16:59 has one
  // minute left.
  p.t.door.call.lockDayName = "WEDNESDAY";
  p.t.door.call.openDayName = "THURSDAY";
  p.StartAt({2024, 9, 11, 16, 59, 0});
  p.t.host.Elapse(120);                      // the caller answers at 17:01
  EXPECT_TRUE(p.Call("S\r\r\r", FromMenu));  // and the scoreboard's two Returns
  // The first pass finds the door open and draws the menu. The pass after the scoreboard asks for
  // the hours again and gets the closed screen, so the choices appear once.
  EXPECT_EQ(Count(p.Sent(), "Please Select:"), 1);
  EXPECT_TRUE(Has(p.Sent(), "The Door is Closed During Actual Game Play"));
}

// Trust comes from the word TRUST, from being the caller named, in any case, from being the sysop
// or from a local call. Others are told that the pool is not ready.
TEST(MainMenu, ResultsDueGoToTrustedCallersOnly) {
  struct Case {
    const char* trust;
    const char* caller;
    bool local;
    bool offered;
  } cases[] = {
      {"TRUST", "JOHN SMITH", false, true},
      {"JANE DOE", "JOHN SMITH", false, false},
      {"JANE DOE", "Jane Doe", false, true},
      {"JANE DOE", "fred c smith", false, true},  // the sysop
      {"JANE DOE", "Sysop", true, true},
      {"", "", false, false},  // an empty name is nobody
  };
  for (const Case& c : cases) {
    TestPool p;
    // This status makes the results due, so the trust setting alone decides between the two
    // screens.
    p.WeekNow(" 1 ", "NEED UPDATE", " 9 ");
    SetTrust(p.t.door.call, c.trust);
    SetCallerName(p.t.door.call, c.caller);
    p.t.door.call.localCall = c.local;
    // N declines the offer; the call then ends with the farewell, as it does for a caller who gets
    // no offer.
    EXPECT_TRUE(p.Call("N\r", FromMenu));
    const std::string& sent = p.Sent();
    EXPECT_EQ(Has(sent, "The DE Duvi is ready to be played BUT the SYSOP asks"), c.offered)
        << c.trust << "/" << c.caller;
    EXPECT_EQ(Has(sent, "Sorry but this week's pool is not ready yet!"), !c.offered)
        << c.trust << "/" << c.caller;
    EXPECT_FALSE(Has(sent, "Please Select:"));
    EXPECT_TRUE(Has(sent, kFarewell));
  }
}

// Results are due from day 7 on, whatever the status, or at once when the status is exactly NEED
// UPDATE. Day 6 is still early, a status in other case or with a trailing blank does not count,
// and a day that is no number makes nothing due.
TEST(MainMenu, TheDayCountMakesTheResultsDue) {
  struct Case {
    const char* status;
    const char* day;
    bool due;
  } cases[] = {
      {"COMMENT", " 7 ", true},     {"COMMENT", " 6 ", false},     {"USER UPDATED", "12", true},
      {"NEED UPDATE", " 1 ", true}, {"need update", " 1 ", false}, {"NEED UPDATE ", " 1 ", false},
      {"COMMENT", "junk", false},
  };
  for (const Case& c : cases) {
    TestPool p;
    p.WeekNow(" 1 ", c.status, c.day);
    EXPECT_TRUE(p.Call("E\r", FromMenu));
    // The caller is not trusted in this pool, so due results show as the not-ready screen and not
    // as the offer.
    EXPECT_EQ(Has(p.Sent(), "Sorry but this week's pool is not ready yet!"), c.due)
        << c.status << "/" << c.day;
  }
}

// Week 0 stands for a pool not yet started. The caller check of the first menu pass moves it to
// the configured start week, here 3, and makes the files for it.
TEST(MainMenu, TheFirstCallInDoorHoursStartsAnUnsetPool) {
  TestPool p;
  // The picks file of week 1 is removed so that the call has to get by with what it creates for
  // week 3.
  DeleteFile("WEEK1.DAT");
  p.t.door.call.startWeek = ReadConfigWeek("3");
  p.t.door.player.currentWeek = 0;
  p.WeekNow(" 0 ", "COMMENT", " 0 ");
  EXPECT_TRUE(p.Call("E\r", FromMenu));
  EXPECT_EQ(p.dir.Read("WEEK.NOW"), "3\r\nCOMMENT\r\n1\r\n");
  // An empty string means that the file exists with no records; a file that is not there reads as
  // "<missing>".
  EXPECT_EQ(p.dir.Read("WEEK3.DAT"), "");
  // MainMenu stores the week from the check before drawing, so the title in the same pass already
  // says 3.
  EXPECT_EQ(p.t.door.player.currentWeek, 3);
  EXPECT_TRUE(Has(p.Sent(), "THE DE DUVI   Week: 3"));
}

TEST(MainMenu, ReviewIsOfferedFromTheWeekAfterTheStartWeek) {
  // The pool starts in week 1: in that week there is nothing earlier to review, and week 2 is the
  // first with the row.
  for (int week : {1, 2}) {
    TestPool p;
    p.t.door.player.currentWeek = week;
    p.WeekNow(" " + std::to_string(week) + " ", "COMMENT", " 2 ");
    // The week's picks file must exist even when empty, because the caller check treats a missing
    // one as an error.
    p.dir.Write("WEEK" + std::to_string(week) + ".DAT", "");
    EXPECT_TRUE(p.Call("E\r", FromMenu));
    EXPECT_EQ(Has(p.Sent(), "[R]eview Previous Week(s) History"), week == 2) << week;
  }
}

// Case is ignored, but nothing is trimmed or shortened: "TEAMS" and " T" are not T and lead back
// to the menu, as an empty answer does.
TEST(MainMenu, ChoicesAreWholeLinesInAnyCase) {
  struct Case {
    const char* answer;
    const char* shows;  // nullptr: the menu again
  } cases[] = {
      {"v\r\r", "THIS WEEKS ZUZU"},
      {"t\r", "Enter Your Winner."},
      {"TEAMS\r", nullptr},
      {" T\r", nullptr},
      {"Q\r", nullptr},
      {"\r", nullptr},
  };
  for (const Case& c : cases) {
    TestPool p;
    p.dir.Write("KZ-ZUZU.INS", "");
    EXPECT_TRUE(p.Call(c.answer, FromMenu));
    const std::string& sent = p.Sent();
    if (c.shows) EXPECT_TRUE(Has(sent, c.shows)) << c.answer;
    else {
      // Two menus: the one that took the answer and the one shown again because of it.
      EXPECT_EQ(Count(sent, "Please Select:"), 2) << c.answer;
      EXPECT_FALSE(Has(sent, "Enter Your Winner.")) << c.answer;
    }
  }
}

TEST(MainMenu, AnswersOfAnyLengthAtEveryPrompt) {
  TestPool p;
  // Far longer than any choice or pick, and made of T so that taking just its first letter would
  // show as the choice T.
  std::string junk(300, 'T');
  std::string bytes;
  for (int i = 0; i < 6; ++i) bytes += junk + "\r";  // menu, each game, the confirmation
  bytes += "T\r" + junk + "\r1\r" + junk + "\r2\r0\r" + junk + "\rR\r1\r1\r1\rC\rE\r";
  EXPECT_TRUE(p.Call(bytes, FromMenu));
  // The first picks, 1, 2 and 0, are never confirmed with C. Only the last set is, so the record
  // is 111 and there is just one.
  EXPECT_EQ(p.dir.Read("WEEK1.DAT"), "\"JOHN SMITH\",\"111\"\r\n");
}

// Files that are missing or cut short are not taken as empty: the call goes to the error trap with
// a message for each kind.
TEST(MainMenu, MissingPicksFileOrShortWeekNowGoToTheErrorTrap) {
  {
    TestPool p;
    DeleteFile("WEEK1.DAT");
    EXPECT_TRUE(p.Call("E\r", FromMenu));
    EXPECT_TRUE(Has(p.Sent(), "File not found"));
    // The file is read by the caller check, which runs before any part of the menu is drawn.
    EXPECT_FALSE(Has(p.Sent(), "Please Select:"));
  }
  {
    TestPool p;
    // Two lines where three are needed: the week and the status are there, the day is not.
    p.dir.Write("WEEK.NOW", " 1 \r\nCOMMENT\r\n");
    EXPECT_TRUE(p.Call("E\r", FromMenu));
    EXPECT_TRUE(Has(p.Sent(), "One of the DB files probably corrupt"));
  }
}

}  // namespace
}  // namespace kz

namespace kz {
namespace {

// A whole local call from the command line: the pool starts from nothing.
TEST(PlayerFlow, ALocalCallStartsThePoolAndPlaysTheWeek) {
  // A bare directory and host, not a TestPool: WEEK.NOW and the picks file are left out on
  // purpose, as the call itself has to create them.
  TestDir dir;
  dir.Write("KZ.ANS", "xWELCOME\r\n");
  dir.Write("POOL.CFG",
            "0\r\nDOOR.SYS\r\nFred C Smith\r\nThe Den\r\nB\r\nB\r\n1\r\n17\r\nTRUST\r\n"
            "TUESDAY\r\nSUNDAY\r\nNO\r\nCOMMENT\r\n");
  // Week 1 has two games, so the picks record below has two digits.
  dir.Write("NFL.TXT", NflBytes({"1", "Miami at Buffalo", "Chicago at Detroit"}));
  FakeHost host;  // a Wednesday noon: open, day 2 of the week
  // The sysop's keys in order: a Return, the configuration's name, T at the menu, winners 2 and 1,
  // C to confirm and E to leave.
  host.SysopTypes("\rPOOL.CFG\rT\r2\r1\rC\rE\r");
  EXPECT_EQ(RunCall(host, {"LOCAL"}), 0);
  EXPECT_EQ(dir.Read("WEEK.NOW"), " 1 \r\nCOMMENT\r\n 2 \r\n");
  EXPECT_EQ(dir.Read("WEEK1.DAT"), "\"Sysop\",\"21\"\r\n");
  // No error log was written on the way.
  EXPECT_EQ(dir.Read("KZ-ZUZU.err"), "<missing>");
  EXPECT_EQ(host.Sent(), "");  // a local call sends nothing
}

}  // namespace
}  // namespace kz

namespace kz {
namespace {

TEST(PlayerFlow, EveryLineInItsColour) {
  struct Line {
    const char* text;
    // The colour number found in the sent text: kBlue comes out as 9, kGreen 10, kRed 12, kMagenta
    // 13, kYellow 14 and kWhite 15.
    int colour;
  };
  // The table below keeps plain pointers into these strings, so they must outlive it and stay
  // unchanged.
  const std::string bar40(40, '\xfe'), bar49(49, '\x16');
  struct Screen {
    const char* name;
    // A plain function pointer, so the setups cannot capture anything; all they change is the pool
    // passed in.
    void (*setup)(TestPool&);
    const char* answers;
    std::vector<Line> lines;
  } screens[] = {
      {"menu",
       [](TestPool& p) {
         // A menu comment and a week after the start week bring out the two optional rows, the
         // comment and the review.
         p.t.door.call.menuComment = "GOOD LUCK";
         p.t.door.player.currentWeek = 2;
         p.WeekNow(" 2 ", "COMMENT", " 2 ");
         p.dir.Write("WEEK2.DAT", "");
       },
       "E\r",
       {{bar40.c_str(), 12},
        {"THE DE DUVI   Week: 2", 14},
        {"Playing on THE DEN BBS", 15},
        {"GOOD LUCK", 14},
        {"Please Select:", 10},
        {"[S]coreboard", 15},
        {"[I]nstructions", 14},
        {"Select Your [T]eams", 15},
        {"[V]iew this Weeks Zuzu", 12},
        {"[R]eview Previous Week(s) History", 10},
        {"[E]xit", 14},
        {"Door Locked SUNDAY 5PM to TUESDAY 12AM", 10},
        {"Your Choice : ", 15}}},
      {"after picking",
       [](TestPool&) {},
       "T\r1\r1\r1\rC\rE\r",
       {{"DE DUVI PICKS    WEEK:  1", 9},
        {"TEAM CHOICE #1", 9},
        {"Enter Your Winner.", 15},
        {"Choices [C]orrect or [R]eenter  :", 15},
        {"You Have Already Selected Your Team Choices for This Week!", 9},
        {"Searching Database !  One Moment Please....", 10}}},
      {"already played",
       [](TestPool& p) { p.dir.Write("WEEK1.DAT", "\"JOHN SMITH\",\"111\"\r\n"); },
       "",
       {{"You Have Already Selected Your Teams For the Week", 15},
        {"To Play Again !", 15},
        {"See the Results of the DE Duvi on TUESDAY", 14}}},
      {"closed",
       [](TestPool& p) {
         p.StartAt({2024, 9, 9, 12, 0, 0});
       },
       "",
       {{"The Door is Closed During Actual Game Play", 13},
        {"Picks can been made AFTER 12AM TUESDAY!", 13},
        {"Stop Back Soon !!!", 14},
        {"Door Locked SUNDAY 5PM to TUESDAY 12AM", 10}}},
      {"season over",
       [](TestPool& p) { p.dir.Write("NFL.TXT", ""); },
       "V\r",
       {{bar49.c_str(), 9},
        {"THANK YOU for Playing the DE Duvi  !", 14},
        {"According to the game data file the", 14},
        {"SEASON HAS CONCLUDED !!", 12},
        {"SEE YOU NEXT YEAR !!", 14}}},
      {"not ready",
       [](TestPool& p) { p.WeekNow(" 1 ", "NEED UPDATE", " 9 "); },
       "",
       {{"Sorry but this week's pool is not ready yet!", 10},
        {"The Last weeks DE DUVI Winning Teams need to be entered!", 10},
        {"Please Leave a Note to the SYSOP!!", 12},
        {"Thank You and Stop by after the Zuzu is Updated!!", 10}}},
      {"results offer",
       [](TestPool& p) {
         // Results due and a trusted caller: both are needed to reach the offer, and Y and YES
         // then lead on to the results entry.
         p.WeekNow(" 1 ", "NEED UPDATE", " 9 ");
         SetTrust(p.t.door.call, "TRUST");
       },
       "Y\rYES\r",
       {{bar49.c_str(), 12},
        {"The DE Duvi is ready to be played BUT the SYSOP asks", 10},
        {"games so the pool can be updated.", 10},
        {"** WARNING **", 13},
        {"INPUTING The data incorrectly will get you kicked out", 10},
        {"Would you like to enter the winning teams for last week", 12},
        {"Please Verify That you want to Update the Zuzu by entering", 14},
        {"JOHN SMITH, Entering Menu to Update Scores of Zuzu. Please Wait....", 15},
        {"Update Last Weeks Zuzu ! PLEASE ENTER WINNING TEAMS !", 10}}},
      {"lock-out",
       [](TestPool& p) { p.t.door.call.lockedOutNames = {"JOHN SMITH"}; },
       "",
       {{"JOHN SMITH the SYSOP has locked you out of this door  !", 12},
        {"Naughty, Naughty !!", 15}}},
  };
  // Each row gets a fresh pool, so one screen's setup cannot leak into the next; the row's name in
  // the message tells which screen failed.
  for (const Screen& s : screens) {
    TestPool p;
    s.setup(p);
    p.Call(s.answers, FromMenu);
    for (const Line& l : s.lines)
      EXPECT_EQ(ColourAt(p.Sent(), l.text), l.colour) << s.name << ": " << l.text;
  }
}

}  // namespace
}  // namespace kz
