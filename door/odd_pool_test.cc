// Whole door calls in a pool where something is wrong with its files: a
// named pipe, socket, device, directory or a link to /dev/zero where a file
// should be. Each call runs in a child process on the fake host, with an
// alarm, so that a call that would hang fails the test instead of stopping
// the suite.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>

#include "common/files.h"
#include "common/pool_lock.h"
#include "common/schedule_file.h"
#include "common/test_dir.h"
#include "common/test_odd_files.h"
#include "common/test_process.h"
#include "door/call/startup.h"
#include "door/call/test_door_sys.h"
#include "door/platform/fake_host.h"
#include "door/run_call.h"

namespace kz {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

std::string Record(const std::string& a, const std::string& b) {
  return "\"" + a + "\",\"" + b + "\"\r\n";
}

// A pool in week 2 after a scored week 1, open on the fake host's
// Wednesday; JOHN SMITH calls from a board's DOOR.SYS.
std::map<std::string, std::string> Pool() {
  std::string nfl;
  for (const char* r : {"1", "Miami at Buffalo", "Chicago at Detroit", "2", "Dallas at Houston",
                        "Tampa at Atlanta"})
    nfl += ScheduleRecordBytes(r);
  return {
      {"POOL.CFG",
       "FOSSIL\r\nDOOR.SYS\r\nFred C Smith\r\nThe Den\r\nB.TXT\r\nB.ANS\r\n1\r\n17\r\nJANE DOE\r\n"
       "TUESDAY\r\nSUNDAY\r\nNO\r\nGood luck!\r\n"},
      {"DOOR.SYS", DoorSysBytes("JOHN SMITH")},
      {"NFL.TXT", nfl},
      {"KZ.ANS", "WELCOME\r\n"},
      {"TELLUSER.BBS", "News\r\n"},
      {"KZ-ZUZU.INS", "Pick well.\r\n"},
      {"WEEK.NOW", " 2 \r\nUSER UPDATED\r\n 1 \r\n"},
      {"WEEK2.DAT", Record("ANN", "12")},
      {"WEEK1.BAK", Record("ANN", "12") + Record("JOHN SMITH", "21")},
      {"KZ-ZUZU.DAT", Record("JOHN SMITH", " 2") + Record("ANN", " 1")},
      {"WEEKLY.DAT", Record("JOHN SMITH", " 2") + Record("ANN", " 1")},
      {"WEEKLY.WIN", Record("JOHN SMITH", "1")},
      {"KZ-ZUZU.LOG",
       "JANE DOE Updating Zuzu on 09-04-2024 12:00:40  *WEEK*= 1\r\n\r\n"
       "               Miami                at              Buffalo  2\r\n"
       "               Chicago              at              Detroit  1\r\n*END*\r\n"},
  };
}

// Runs one whole call on `keys` in a child under an alarm, leaving what the
// caller was sent in SENT.OUT; the child exits 3 when the call kept the
// pool's lock.
int CallInChild(const char* keys) {
  pid_t child = StartChild([&] {
    alarm(10);
    FakeHost host({2024, 9, 11, 12, 0, 0});
    host.CallerSends(keys);
    RunCall(host, {"POOL.CFG"});
    WriteFileAtomic("SENT.OUT", host.Sent());
    // A lock the call kept would make this flock fail.
    int fd = open("KZ-ZUZU.LCK", O_RDONLY | O_NOFOLLOW | O_NONBLOCK);
    bool free = fd < 0 || flock(fd, LOCK_EX | LOCK_NB) == 0;
    _exit(free ? 0 : 3);
  });
  return WaitChild(child);
}

// Every file the call opens, each in place of a file: the call ends (within
// the alarm) either as it would without the file, where a missing one is
// normal, or through the error trap; the file and what it is are in the
// error log, and the pool's lock is free afterwards.
TEST(OddPoolFiles, EveryCallEndsWithItsReportAndTheLockFree) {
  struct File {
    const char* name;
    bool callGoesOn;  // a missing file is normal there
  } files[] = {
      {"POOL.CFG", false},  {"DOOR.SYS", false},    {"KZ.ANS", false},      {"TELLUSER.BBS", true},
      {"WEEK.NOW", false},  {"WEEK2.DAT", false},   {"NFL.TXT", false},     {"KZ-ZUZU.DAT", true},
      {"WEEKLY.DAT", true}, {"WEEKLY.WIN", true},   {"KZ-ZUZU.INS", false}, {"KZ-ZUZU.LOG", false},
      {"WEEK1.BAK", false}, {"KZ-ZUZU.LCK", false},
  };
  for (const File& file : files) {
    for (const OddFile& odd : OddFiles()) {
      SCOPED_TRACE(std::string(file.name) + " is " + odd.kind);
      TestDir dir;
      for (const auto& [name, bytes] : Pool())
        if (name != file.name) dir.Write(name, bytes);
      ASSERT_TRUE(odd.make(dir.path() + "/" + file.name));
      // The scoreboard, the pick screen, the instructions, the review, the end.
      int status = CallInChild("\r\rS\r\r\rT\r1\r2\rC\rI\r\rR\r1\r\rE\r");
      ASSERT_TRUE(WIFEXITED(status)) << "the call hung or crashed";
      EXPECT_EQ(WEXITSTATUS(status), 0) << "the pool's lock was kept";
      std::string sent = dir.Read("SENT.OUT");
      std::string log = dir.Read("KZ-ZUZU.ERR");
      EXPECT_THAT(log, HasSubstr(std::string(file.name) + " is a"));
      if (file.callGoesOn) {
        EXPECT_THAT(sent, HasSubstr("Now where is FRED C the SYSOP")) << sent;
        EXPECT_THAT(log, Not(HasSubstr("DE Duvi ERROR")));
      } else {
        // Start-up's files fail before the caller's line is open.
        if (!sent.empty()) {
          EXPECT_THAT(sent, HasSubstr("Please notify SYSOP: Pgm failure in DE Duvi")) << sent;
        }
        EXPECT_THAT(log, HasSubstr("DE Duvi ERROR"));
      }
    }
  }
}

// A league pool's own files, each an odd file in turn: the call goes on as
// in a pool of no league (LEAGUE.CFG) or with an empty league (its lists),
// names the file in the error log, and neither hangs nor keeps the lock.
TEST(OddPoolFiles, ALeaguePoolsFilesAreNamedAndTheCallGoesOn) {
  for (const char* odd_name : {"LEAGUE.CFG", "LEAGUE.DAT", "LEAGUE.WEK"}) {
    for (const OddFile& odd : OddFiles()) {
      SCOPED_TRACE(std::string(odd_name) + " is " + odd.kind);
      TestDir dir;
      std::map<std::string, std::string> files = Pool();
      files["LEAGUE.CFG"] =
          "league = L\naddress = 1:1/2\nhub = 1:1/1\noutbound = /o\ninbound = /i\n"
          "key = a-board-key-long-enough\nascii_bulletin = L.ASC\nansi_bulletin = L.ANS\n";
      files["LEAGUE.DAT"] = "\"JOHN SMITH\",\"1:1/2\",\" 2\"\r\n";
      files["LEAGUE.WEK"] = " 1 \r\n\"JOHN SMITH\",\"1:1/2\",\" 2\"\r\n";
      for (const auto& [name, bytes] : files)
        if (name != odd_name) dir.Write(name, bytes);
      chmod("LEAGUE.CFG", 0600);
      ASSERT_TRUE(odd.make(dir.path() + "/" + odd_name));
      int status = CallInChild("\r\rL\r\rE\r");  // the league (or the menu again), the end
      ASSERT_TRUE(WIFEXITED(status)) << "the call hung or crashed";
      EXPECT_EQ(WEXITSTATUS(status), 0) << "the pool's lock was kept";
      std::string sent = dir.Read("SENT.OUT");
      EXPECT_THAT(sent, HasSubstr("Now where is FRED C the SYSOP")) << sent;
      std::string log = dir.Read("KZ-ZUZU.ERR");
      EXPECT_THAT(log, HasSubstr(std::string(odd_name) + " is a"));
      EXPECT_THAT(log, Not(HasSubstr("DE Duvi ERROR")));
    }
  }
}

}  // namespace
}  // namespace kz
