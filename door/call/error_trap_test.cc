/*
 * Drives the error trap from inside a call: the body given to TestCall throws, and the test then
 * compares the bytes sent to the caller, the local screen and the error log. Times are those of a
 * fake clock that starts at 12:00:00, so a log entry after the trap's two-second pause reads
 * 12:00:02. The later tests stop the report at different points and check how far it got.
 */
#include "door/call/error_trap.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include "common/errors.h"

#include "common/test_dir.h"
#include "door/call/output.h"
#include "door/call/test_call.h"

namespace kz {
namespace {

using ::testing::HasSubstr;

// The leading line end closes the report before the coloured text. The blank after \xAE is needed
// in the source as well: a hex escape takes in every hex digit that follows, and the C of
// "Closing" is one.
const std::string kClosing =
    "\r\n\x1b[1;37;40m\xAE Closing the Door and Returning to BBS -- Please Wait \xAF\r\n";

TEST(ErrorTrapTest, LogLine) {
  // The blanks around 62 and 0 come from the number formatting, not from the fixed words.
  EXPECT_EQ(ErrorLogLine("DE Duvi", 62, {1993, 9, 12, 20, 15, 7}),
            "DE Duvi ERROR 62 at line 0 on 09-12-1993 at 20:15:07");
  EXPECT_EQ(ErrorLogLine("DE Duvi", 5, {2024, 1, 2, 3, 4, 5}),
            "DE Duvi ERROR 5 at line 0 on 01-02-2024 at 03:04:05");
}

// What failed, in words, right after the numbered line (not for error 5,
// whose own lines follow it).
const std::string kDetail = "DE Duvi on 09-11-2024 at 12:00:02: test\r\n";

TEST(ErrorTrapTest, ReportsLogsAndEnds) {
  struct Case {
    int code;
    std::string first;  // the line written first, if any
    std::string extraLog;
  } cases[] = {
      {53, "File not found\r\n", kDetail},
      {62, "One of the DB files probably corrupt\r\n", kDetail},
      {57, "Comm Port I/O Error\r\n", kDetail},
      {64, "Bad file name specified\r\n", kDetail},
      {70, "Permission denied\r\n", kDetail},
      {5, "Possible Error in 'at' routine. Have SYSOP check and recompile KZ-PLAY.TXT File!\r\n",
       "DE Duvi Possible Error in 'at' routine. Check and Recompile KZ-PLAY.TXT File!\r\n"
       "You MUST use the keyword seperator 'at' in between your team choices or you may\r\n"
       "See Docs for full details!\r\n"
       "   \r\n"},
      {6, "", kDetail},  // outside the table: the general lines only
  };
  // A new directory for each case keeps the log down to that case's lines, so it can be compared
  // whole.
  for (const Case& c : cases) {
    TestDir dir;
    TestCall t;
    t.host.KeepCarrier();
    EXPECT_TRUE(t.Run([&](Door&) { throw RunTimeError(c.code, "test"); }));
    // The screen text has a blank of its own before the number's, giving "Error  53 in line  0"
    // with two blanks, where the log has one.
    std::string code = " " + std::to_string(c.code), at = " 0";  // no line numbers
    EXPECT_EQ(t.host.Sent(), c.first + "Please notify SYSOP: Pgm failure in DE Duvi\r\nError " +
                                 code + " in line " + at + "\r\n" + kClosing)
        << c.code;
    // Logged after the 2-second pause.
    EXPECT_EQ(dir.Read("KZ-ZUZU.err"), "DE Duvi ERROR" + code + " at line" + at +
                                           " on 09-11-2024 at 12:00:02\r\n" + c.extraLog)
        << c.code;
  }
}

TEST(ErrorTrapTest, AppendsAfterWhatIsThereWhateverItsCase) {
  TestDir dir;
  // The log is there under an upper-case name while the door asks for KZ-ZUZU.err, so the append
  // has to find the existing file and add to it.
  dir.Write("KZ-ZUZU.ERR", "KZ-BULL wrote this\r\n");
  for (int i = 0; i < 2; ++i) {
    TestCall t;
    t.host.KeepCarrier();
    // The two rounds throw 53 at 12:00 and 62 at 12:30, which lets the log show that the second
    // entry follows the first.
    t.host.SetNow({2024, 9, 11, 12, 30 * i, 0});
    t.Run([&](Door&) { throw RunTimeError(53 + 9 * i, "test"); });
  }
  EXPECT_EQ(dir.Read("KZ-ZUZU.ERR"),
            "KZ-BULL wrote this\r\n"
            "DE Duvi ERROR 53 at line 0 on 09-11-2024 at 12:00:02\r\n"
            "DE Duvi on 09-11-2024 at 12:00:02: test\r\n"
            "DE Duvi ERROR 62 at line 0 on 09-11-2024 at 12:30:02\r\n"
            "DE Duvi on 09-11-2024 at 12:30:02: test\r\n");
  // Where the file system ignores letter case, the lower-case name exists even with one file. A
  // second log is therefore reported just when the lookup also ends at a name other than
  // KZ-ZUZU.ERR.
  EXPECT_FALSE(FileExists(dir.path() + "/KZ-ZUZU.err") &&
               FindFile(dir.path() + "/KZ-ZUZU.err") != dir.path() + "/KZ-ZUZU.ERR");
}

TEST(ErrorTrapTest, TimeUsedUpOrCarrierGoneEndsBeforeTheLog) {
  {
    TestDir dir;
    TestCall t;
    // The clock is put 90 minutes past the start. The first line still goes out, then the time
    // limit ends the call in the middle of the report, ahead of the append. "<missing>" is what
    // Read gives for a file that is not there.
    t.host.AdvanceTo({2024, 9, 11, 13, 30, 0});
    EXPECT_TRUE(t.Run([&](Door&) { throw RunTimeError(53, "test"); }));
    EXPECT_EQ(t.host.Sent(), "File not found\r\n\x1b[1;31;40mFile not foundTIME LIMIT EXCEEDED!");
    EXPECT_EQ(dir.Read("KZ-ZUZU.err"), "<missing>");
  }
  {
    TestDir dir;
    TestCall t;
    t.host.CallerHangsUp();
    EXPECT_TRUE(t.Run([&](Door&) { throw RunTimeError(53, "test"); }));
    EXPECT_EQ(dir.Read("KZ-ZUZU.err"), "<missing>");
    EXPECT_THAT(t.screen.Text(), HasSubstr("Carrier Dropped"));
  }
}

TEST(ErrorTrapTest, LogThatCannotBeWrittenEndsAtOnce) {
  TestDir dir;
  // A directory under the log's name makes the append fail for whichever user runs the test; a
  // read-only file would not stop root.
  ASSERT_EQ(mkdir((dir.path() + "/KZ-ZUZU.err").c_str(), 0700), 0);  // not a file
  TestCall t;
  t.host.KeepCarrier();
  // The failed append is caught inside the trap, which then still quits the door, so Run reports
  // an ended call and the second error does not escape.
  EXPECT_TRUE(t.Run([&](Door&) { throw RunTimeError(53, "test"); }));
  // The report reached the screens; the closing text did not.
  EXPECT_THAT(t.host.Sent(), HasSubstr("Please notify SYSOP"));
  EXPECT_THAT(t.host.Sent(), Not(HasSubstr("Closing the Door")));
}

}  // namespace
}  // namespace kz
