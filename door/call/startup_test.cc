#include "door/call/startup.h"
#include "door/run_call.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

#include "common/config.h"
#include "common/errors.h"
#include "common/files.h"
#include "common/pool_lock.h"
#include "common/test_dir.h"
#include "common/test_process.h"
#include "door/call/door_options.h"
#include "door/platform/fake_host.h"
#include "door/platform/line.h"
#include "door/platform/local_screen.h"

namespace kz {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

std::string Config(const std::string& line1, int extraNames = 0, int lines = 13) {
  const char* const base[13] = {"",   "DOOR.SYS", "Fred C Smith", "The Den", "B.TXT", "B.ANS",  "1",
                                "17", "TRUST",    "TUESDAY",      "SUNDAY",  "NO",    "COMMENT"};
  std::string s;
  for (int i = 0; i < lines; ++i) s += (i == 0 ? line1 : base[i]) + std::string("\r\n");
  for (int i = 1; i <= extraNames; ++i) s += "Locked Out " + std::to_string(i) + "\r\n";
  return s;
}

std::string DoorSys(const std::string& port = "COM1:", const std::string& minutes = "60",
                    const std::string& graphics = "GR") {
  std::string s;
  for (int n = 1; n <= 52; ++n) {
    std::string v = "x";
    if (n == 1) v = port;
    if (n == 5) v = "38400";
    if (n == 10) v = "JOHN SMITH";
    if (n == 19) v = minutes;
    if (n == 20) v = graphics;
    if (n == 39) v = "Y";
    s += v + "\r\n";
  }
  return s;
}

// A pool directory with a configuration, a drop file and the intro files.
struct Pool {
  TestDir dir;
  FakeHost host;
  LocalScreen screen;
  Door door{host, screen};
  std::string connect;  // --connect's target; empty: none
  explicit Pool(const std::string& line1 = "FOSSIL") {
    dir.Write("POOL.CFG", Config(line1));
    dir.Write("DOOR.SYS", DoorSys());
    dir.Write("KZ.ANS", "\x1b[1;33mWELCOME\r\n");
    dir.Write("KZ.BBS", "xWELCOME\r\n");
  }
  // Runs the start-up; true when it ended the call.
  bool StartUp(const std::vector<std::string>& args) {
    DoorOptions options;
    options.args = args;
    options.connect = connect;
    try {
      return kz::StartUp(door, options) == StartOutcome::kEnd;
    } catch (const CallEnded&) {
      return true;
    }
  }
};

TEST(StartUpTest, EmptyCommandLineAsksTheSysop) {
  {
    // No answer in 200 polls of a tenth of a second: the end, nothing opened.
    Pool p;
    EXPECT_EQ(RunCall(p.host, {}), 0);
    EXPECT_NEAR(p.host.ElapsedSeconds(), 20, 0.01);
    EXPECT_TRUE(p.host.LineRequests().empty());
    EXPECT_TRUE(p.host.Restored());
  }
  for (char no : {'n', 'N'}) {
    Pool p;
    p.host.SysopPresses(CharKey(no));
    EXPECT_TRUE(p.StartUp({}));
    EXPECT_EQ(p.host.ElapsedSeconds(), 0);
    EXPECT_EQ(p.screen.Row(1), std::string(19, ' ') + "Invalid command line parameters.");
    EXPECT_EQ(p.screen.Row(5), std::string(19, ' ') + "Run in LOCAL Mode ?  Press Either Y/n");
  }
  for (char yes : {'y', 'Y'}) {
    Pool p;
    p.host.Elapse(0.35);
    p.host.SysopPresses(CharKey(yes));
    EXPECT_FALSE(p.StartUp({}));
    EXPECT_EQ(p.door.call.cmdTail, "LOCAL");
    EXPECT_TRUE(p.door.call.localCall);
    EXPECT_EQ(p.door.call.connection, Connection::kLocal);
    EXPECT_EQ(p.screen.Row(5), "");  // cleared when Y was pressed
  }
}

TEST(StartUpTest, SpinnerLeavesItsLastCharacter) {
  Pool p;
  p.host.Elapse(0.45);  // five passes: | / - \ and the empty text
  p.host.SysopPresses(CharKey('n'));
  p.StartUp({});
  EXPECT_EQ(p.screen.Row(5).substr(19),
            "Run in LOCAL Mode ?  Press Either Y/n" + std::string(9, ' ') + "\\");
}

TEST(StartUpTest, LocalInAnyCaseIsALocalCallWithItsDefaults) {
  for (const char* word : {"LOCAL", "local", "LoCaL"}) {
    Pool p;
    EXPECT_FALSE(p.StartUp({word}));
    const CallState& c = p.door.call;
    EXPECT_EQ(c.cmdTail, "LOCAL");
    EXPECT_TRUE(c.localCall);
    EXPECT_EQ(c.connection, Connection::kLocal);
    EXPECT_EQ(c.callerName, "Sysop");
    EXPECT_EQ(c.storedName, "Sysop");
    EXPECT_EQ(c.bbsName, "DOS");
    EXPECT_EQ(p.door.timeLimit.End() - p.door.timeLimit.Start(), 99 * 60);
    EXPECT_THAT(p.screen.Text(), Not(HasSubstr("Invalid")));
    ASSERT_EQ(p.host.LineRequests().size(), 1u);
    EXPECT_EQ(p.host.LineRequests()[0].kind, LineRequest::kNone);
  }
}

TEST(StartUpTest, LineOneChoosesTheLine) {
  struct Case {
    std::string line1;
    LineRequest::Kind kind;
    int irq;  // in the request (UART), and the status row's
  } cases[] = {
      {"0", LineRequest::kUart, 0},         {"5", LineRequest::kUart, 5},
      {"32767", LineRequest::kUart, 32767}, {"4.5", LineRequest::kUart, 4},  // halves to even
      {" FOSSIL", LineRequest::kUart, 0},  // a blank in front: the value 0
      {"fossil", LineRequest::kFossil, 0},  {"FOSSIL   ", LineRequest::kFossil, 0},
      {"99", LineRequest::kFossil, 0},  // the value 99 asks for it too
      {" 99.2", LineRequest::kFossil, 0},
  };
  for (const Case& c : cases) {
    Pool p(c.line1);
    EXPECT_FALSE(p.StartUp({"POOL.CFG"})) << c.line1;
    ASSERT_EQ(p.host.LineRequests().size(), 1u) << c.line1;
    const LineRequest& r = p.host.LineRequests()[0];
    EXPECT_EQ(r.kind, c.kind) << c.line1;
    EXPECT_EQ(r.port, 1);
    EXPECT_EQ(r.flowControl, FlowControl::kRtsCts);
    if (c.kind == LineRequest::kUart) {
      EXPECT_EQ(r.irq, c.irq) << c.line1;
      EXPECT_EQ(p.door.call.connection, Connection::kSerial);
      EXPECT_EQ(r.speed, 38400);
    } else {
      EXPECT_EQ(r.speed, 0);  // the driver keeps its settings
      EXPECT_EQ(p.door.call.connection, Connection::kStdio);
      EXPECT_EQ(p.host.ElapsedSeconds(), 2);
    }
    EXPECT_EQ(p.door.call.lineOne.fossil, c.kind == LineRequest::kFossil) << c.line1;
    EXPECT_EQ(p.door.call.lineOne.irq, c.irq) << c.line1;
    EXPECT_TRUE(p.host.LineOpen());
    // An ANSI caller's terminal is reset and cleared first.
    EXPECT_EQ(p.host.Sent(), "\x1b[0m\x1b[2J");
    EXPECT_EQ(p.door.timeLimit.End() - p.door.timeLimit.Start(), 59 * 60);
  }
}

TEST(StartUpTest, RefusedLineOne) {
  for (const char* line1 : {"115200", "2400", "9600 ", "NO", "no  ", "57600"}) {
    Pool p(line1);
    EXPECT_TRUE(p.StartUp({"POOL.CFG"})) << line1;
    EXPECT_TRUE(p.host.LineRequests().empty()) << line1;
    EXPECT_EQ(p.host.Bells(), 3);
    EXPECT_EQ(p.host.ElapsedSeconds(), 10);
    EXPECT_EQ(p.screen.Row(1), " NOTE!!!");
    EXPECT_EQ(p.screen.Row(2), "The First Line of your CFG File ' " + std::string(line1) +
                                   " 'just called is INVALID");
    EXPECT_EQ(p.screen.Row(11), "Terminating");
  }
}

TEST(StartUpTest, LineOneTooLargeOverflows) {
  Pool p("40000");
  try {
    p.StartUp({"POOL.CFG"});
    FAIL();
  } catch (const RunTimeError& e) {
    EXPECT_EQ(e.code, kOverflow);
  }
  EXPECT_EQ(RunCall(p.host, {"POOL.CFG"}), 0);
  EXPECT_THAT(p.dir.Read("KZ-ZUZU.err"), StartsWith("DE Duvi ERROR 6 at line 0 on"));
}

TEST(StartUpTest, FossilThatDoesNotAnswer) {
  Pool p;
  p.host.SetFossilAnswer(0);
  EXPECT_TRUE(p.StartUp({"POOL.CFG"}));
  EXPECT_THAT(p.screen.Text(), HasSubstr("Attempting to use FOSSIL Routines\n"
                                         "Fossil Failed To Initialize..... Ending Program"));
  EXPECT_EQ(p.host.ElapsedSeconds(), 10);
  EXPECT_FALSE(p.host.LineOpen());
}

TEST(StartUpTest, DropFileDecidesTheCall) {
  struct Case {
    std::string port, graphics;
    bool onLine;
    LineRequest::Kind kind;
    std::string sent;
  } cases[] = {
      {"COM0:", "GR", false, LineRequest::kNone, ""},
      {"COM2", "GR", false, LineRequest::kNone, ""},
      {"COM2:", "NG", true, LineRequest::kFossil, ""},  // plain callers get no codes
      {"COM2:", "GR", true, LineRequest::kFossil, "\x1b[0m\x1b[2J"},
  };
  for (const Case& c : cases) {
    Pool p;
    p.dir.Write("DOOR.SYS", DoorSys(c.port, "60", c.graphics));
    EXPECT_FALSE(p.StartUp({"POOL.CFG"}));
    EXPECT_EQ(CallerOnLine(p.door.call), c.onLine) << c.port;
    EXPECT_FALSE(p.door.call.localCall) << c.port;
    ASSERT_EQ(p.host.LineRequests().size(), 1u);
    EXPECT_EQ(p.host.LineRequests()[0].kind, c.kind) << c.port;
    EXPECT_EQ(p.host.Sent(), c.sent) << c.port;
  }
}

TEST(StartUpTest, LockedOutNamesAllRead) {
  struct Case {
    int names;
  } cases[] = {{0}, {3}, {150}};
  for (const Case& c : cases) {
    Pool p;
    p.dir.Write("POOL.CFG", Config("FOSSIL", c.names));
    p.StartUp({"POOL.CFG"});
    ASSERT_EQ(p.door.call.lockedOutNames.size(), static_cast<size_t>(c.names));
    if (c.names) {
      EXPECT_EQ(p.door.call.lockedOutNames.back(), "Locked Out " + std::to_string(c.names));
    }
  }
}

TEST(StartUpTest, ConfigurationThatCannotBeReadIsReportedInFull) {
  struct Case {
    std::string config;  // empty: no file
    std::string log;
  } cases[] = {
      {"", "DE Duvi ERROR 53 at line 0 on"},
      {Config("0", 0, 12), "DE Duvi ERROR 62 at line 0 on"},
  };
  for (const Case& c : cases) {
    Pool p;
    if (c.config.empty()) {
      p.dir.Write("OTHER.CFG", Config("0"));
      EXPECT_EQ(RunCall(p.host, {"NONE.CFG"}), 0);
    } else {
      p.dir.Write("POOL.CFG", c.config);
      EXPECT_EQ(RunCall(p.host, {"POOL.CFG"}), 0);
    }
    EXPECT_THAT(p.dir.Read("KZ-ZUZU.err"), StartsWith(c.log));
    EXPECT_TRUE(p.host.Restored());
  }
}

// Another program keeps the pool's lock: the sysop's screen says why the
// call waits, and after the limit the error log says the pool is busy,
// with the holder's pid; the screens keep the error trap's text.
TEST(StartUpTest, ABusyPoolIsToldThenLogged) {
  Pool p;
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  pid_t holder = StartChild([&] {
    PoolLock lock;
    char c = 'x';
    (void)!write(ready[1], &c, 1);
    pause();
  });
  char c;
  ASSERT_EQ(read(ready[0], &c, 1), 1);
  setenv(kPoolLockScaleVariable, "0.01", 1);
  p.host.KeepCarrier();
  EXPECT_EQ(RunCall(p.host, {"POOL.CFG"}), 0);
  unsetenv(kPoolLockScaleVariable);
  kill(holder, SIGKILL);
  WaitChild(holder);
  close(ready[0]);
  close(ready[1]);
  EXPECT_THAT(p.host.Shown(), HasSubstr(kPoolWaitText));
  EXPECT_THAT(p.host.Shown(), HasSubstr("Permission denied\nPlease notify SYSOP"));
  EXPECT_THAT(p.dir.Read("KZ-ZUZU.err"),
              HasSubstr("ERROR 70 at line 0 on 09-11-2024 at 12:00:02\r\n"
                        "DE Duvi on 09-11-2024 at 12:00:02: the pool is busy: KZ-ZUZU.LCK is "
                        "held by another program (pid " +
                        std::to_string(holder) + ")\r\n"));
}

// The first `count` lines of DoorSys().
std::string ShortDoorSys(int count) {
  std::string s = DoorSys();
  size_t end = 0;
  for (int i = 0; i < count; ++i) end = s.find("\r\n", end) + 2;
  return s.substr(0, end);
}

// Every refusal and warning of start-up: on the door's own terminal when
// line 1 is a number (shown, with its bells and pauses), never there in a
// stdio call (line 1 FOSSIL) or without a configuration; in the error log
// as one dated line naming the file and line, whatever the call.
TEST(StartUpTest, StartUpProblemsAreShownWhereTheSysopIsAndLogged) {
  struct Case {
    std::string line1;  // configuration line 1; "-" for no configuration
    int dropLines;      // lines of DOOR.SYS; 0 for none
    bool onTerminal;    // the door's terminal is the sysop's screen
    std::string shown;  // a line of the screen start-up draws
    int bells;
    double pause;        // the seconds of start-up's pause (at least)
    std::string logged;  // in the error log
  } cases[] = {
      {"9600", 52, true, "The First Line of your CFG File ' 9600 'just called is INVALID", 3, 10,
       "DE Duvi on 09-11-2024 at 12:00:00: POOL.CFG line 1 '9600' refused: a line speed"},
      {"no ", 52, true, "The First Line of your CFG File ' no  'just called is INVALID", 3, 10,
       "POOL.CFG line 1 'no ' refused: NO is not an IRQ number"},
      {"115200 ", 52, true, "Terminating", 3, 10, "POOL.CFG line 1 '115200 ' refused"},
      {" 115200", 52, true, "Please notify SYSOP: Pgm failure in DE Duvi", 0, 2,
       "ERROR 6 at line 0 on 09-11-2024 at 12:00:02\r\nDE Duvi on 09-11-2024 at 12:00:02: "
       "POOL.CFG line 1 ' 115200': too large for an IRQ number\r\n"},
      {"0", 0, true, "Path to DOOR.SYS according to passed cfg file is DOOR.SYS", 2, 10,
       "DE Duvi on 09-11-2024 at 12:00:00: the drop file DOOR.SYS (POOL.CFG line 2) is not "
       "there: the call runs in LOCAL mode\r\n"},
      {"0", 25, true, "Door.Sys contains under 35 lines of info.  It MAY be in the wrong", 3, 3,
       "DOOR.SYS has 25 lines, under 35: it may be in the wrong format; the call goes on"},
      {"0", 15, true, "One of the DB files probably corrupt", 3, 5,
       "DOOR.SYS ends before line 19 (it has 15 lines)"},
      {"0", -12, true, "One of the DB files probably corrupt", 0, 2,
       "POOL.CFG has 12 lines; a configuration needs 13"},
      // A stdio call: the terminal is the caller's.
      {"FOSSIL", 0, false, "DOOR.SYS File Not Found!", 2, 10,
       "the drop file DOOR.SYS (POOL.CFG line 2) is not there"},
      {"FOSSIL", 25, false, "Door.Sys contains under 35 lines", 3, 3, "DOOR.SYS has 25 lines"},
      {"FOSSIL", 15, false, "One of the DB files probably corrupt", 3, 5,
       "DOOR.SYS ends before line 19"},
      {"-", 52, false, "File not found", 0, 2, "NONE.CFG"},
  };
  for (const Case& c : cases) {
    Pool p(c.line1);
    if (c.dropLines < 0) p.dir.Write("POOL.CFG", Config(c.line1, 0, -c.dropLines));
    if (c.dropLines == 0) DeleteFile("DOOR.SYS");
    if (c.dropLines > 0) p.dir.Write("DOOR.SYS", ShortDoorSys(c.dropLines));
    p.host.Elapse(100);  // nobody answers the intro
    EXPECT_EQ(RunCall(p.host, {c.line1 == "-" ? "NONE.CFG" : "POOL.CFG"}), 0);
    std::string what = c.line1 + "/" + std::to_string(c.dropLines);
    EXPECT_EQ(p.host.ShownOnTerminal(c.shown), c.onTerminal) << what;
    if (c.onTerminal) {
      EXPECT_EQ(p.host.Bells(), c.bells) << what;
    }
    EXPECT_GE(p.host.ElapsedSeconds(), c.pause) << what;
    EXPECT_THAT(p.dir.Read("KZ-ZUZU.err"), HasSubstr(c.logged)) << what;
    // Nothing of start-up's screens reaches a caller.
    EXPECT_THAT(p.host.Sent(), Not(HasSubstr(c.shown))) << what;
  }
}

// --connect names the board's own listening port: any address but a
// loopback one is refused and logged before anything is read or opened;
// a loopback one makes the connection the caller's line.
TEST(StartUpTest, ConnectBackGoesToLoopbackOnly) {
  for (const char* target : {"10.0.0.1:23", "localhost:4000", "127.0.0.1"}) {
    Pool p;
    DoorOptions options;
    options.connect = target;
    options.args = {"POOL.CFG"};
    EXPECT_EQ(RunDoorCall(p.host, options), 0);
    EXPECT_TRUE(p.host.LineRequests().empty()) << target;
    EXPECT_THAT(p.dir.Read("KZ-ZUZU.err"),
                HasSubstr(std::string("--connect=") + target +
                          " refused: a loopback address (127.0.0.0/8 or ::1) and a port"))
        << target;
  }
  Pool p;
  p.connect = "127.0.0.1:4000";
  EXPECT_FALSE(p.StartUp({"POOL.CFG"}));
  ASSERT_EQ(p.host.LineRequests().size(), 1u);
  EXPECT_EQ(p.host.LineRequests()[0].kind, LineRequest::kConnect);
  EXPECT_EQ(p.host.LineRequests()[0].connectTo, "127.0.0.1:4000");
  EXPECT_EQ(p.door.call.connection, Connection::kConnectBack);
}

// A local logon (COM0:) is a choice, not a problem: nothing is logged.
TEST(StartUpTest, ALocalLogonIsNoProblem) {
  Pool p("0");
  p.dir.Write("DOOR.SYS", DoorSys("COM0:"));
  EXPECT_FALSE(p.StartUp({"POOL.CFG"}));
  EXPECT_EQ(p.dir.Read("KZ-ZUZU.err"), "<missing>");
}

TEST(StartUpTest, ConfigurationPathKeepsItsCase) {
  Pool p;
  p.dir.Write("Pool Dir.Cfg", Config("FOSSIL"));
  EXPECT_FALSE(p.StartUp({"Pool", "Dir.Cfg"}));
  EXPECT_EQ(p.door.call.cmdTail, "POOL DIR.CFG");
  EXPECT_EQ(p.door.call.bbsName, "THE DEN");
}

std::string BoardFile(const std::string& name) {
  return ReadFile(
      (std::filesystem::path(__FILE__).parent_path() / "../../testdata/dropfiles" / name).string());
}

// A DOOR32.SYS of comm type `type` with handle `handle`.
std::string Door32(int type, int handle, const std::string& minutes = "30") {
  return std::to_string(type) + "\r\n" + std::to_string(handle) +
         "\r\n38400\r\nThe Den\r\n7\r\nAnn Lee\r\nann\r\n30\r\n" + minutes + "\r\n1\r\n1\r\n";
}

TEST(Door32Test, TheDropFileNamesTheConnection) {
  int sv[2], fds[2];
  ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, sv), 0);
  ASSERT_EQ(pipe(fds), 0);
  struct Case {
    std::string file;
    LineRequest::Kind kind;
    int handle;
    std::string caller;
    int minutes;
  } cases[] = {
      // As a board writes it for a stdio door: type 2, no handle.
      {BoardFile("door32-enigma-node1.sys"), LineRequest::kFossil, -1, "Mary Ann Jones", 60},
      {Door32(2, sv[0]), LineRequest::kSocket, sv[0], "Ann Lee", 30},
      {Door32(2, fds[0]), LineRequest::kFossil, -1, "Ann Lee", 30},  // open, but no socket
      {Door32(1, fds[0]), LineRequest::kSerialHandle, fds[0], "Ann Lee", 30},
      {Door32(0, sv[0]), LineRequest::kFossil, -1, "Ann Lee", 30},
      {Door32(2, 999), LineRequest::kFossil, -1, "Ann Lee", 30},  // not open
  };
  for (const Case& c : cases) {
    Pool p;
    p.dir.Write("POOL.CFG", "0\r\ndoor32.sys" + Config("0").substr(Config("0").find("\r\nFred")));
    p.dir.Write("door32.sys", c.file);
    EXPECT_FALSE(p.StartUp({"POOL.CFG"}));
    ASSERT_EQ(p.host.LineRequests().size(), 1u);
    EXPECT_EQ(p.host.LineRequests()[0].kind, c.kind) << c.file;
    EXPECT_EQ(p.host.LineRequests()[0].handle, c.handle) << c.file;
    EXPECT_EQ(p.door.call.callerName, c.caller);
    EXPECT_EQ(p.door.call.minutesAllowed, c.minutes);
    EXPECT_TRUE(CallerOnLine(p.door.call));
    EXPECT_THAT(p.screen.Text(), Not(HasSubstr("FOSSIL")));
  }
  close(sv[0]);
  close(sv[1]);
  close(fds[0]);
  close(fds[1]);
}

TEST(Door32Test, ShortFileOrNoConnectionIsReported) {
  struct Case {
    std::string file;
    int answer;  // what the connection answers when opened
    std::string log;
  } cases[] = {
      {"2\r\n-1\r\n38400\r\n", 6484, "DE Duvi ERROR 62 at line 0"},
      {"two\r\n" + Door32(2, -1).substr(3), 6484, "DE Duvi ERROR 62 at line 0"},
      {Door32(2, -1), 0, "DE Duvi ERROR 57 at line 0"},
  };
  for (const Case& c : cases) {
    Pool p;
    p.dir.Write("POOL.CFG", "0\r\nDOOR32.SYS" + Config("0").substr(Config("0").find("\r\nFred")));
    p.dir.Write("DOOR32.SYS", c.file);
    p.host.SetFossilAnswer(c.answer);
    p.host.KeepCarrier();
    EXPECT_EQ(RunCall(p.host, {"POOL.CFG"}), 0);
    EXPECT_THAT(p.dir.Read("KZ-ZUZU.err"), StartsWith(c.log)) << c.file;
  }
}

TEST(RunCallTest, WholeCallEndsInOnePlace) {
  Pool p;
  p.host.CallerSends("\r");   // the intro's Hit Return
  p.host.CallerSends("e\r");  // the menu: exit
  EXPECT_EQ(RunCall(p.host, {"POOL.CFG"}), 0);
  const std::string& sent = p.host.Sent();
  EXPECT_THAT(sent, StartsWith("\x1b[0m\x1b[2J\x1b[1;33mWELCOME\r\n"));
  EXPECT_THAT(sent, HasSubstr("Your Choice : "));
  EXPECT_THAT(
      sent, testing::EndsWith("Returning you to THE DEN.  Now where is FRED C the SYSOP ...\r\n"));
  EXPECT_TRUE(p.host.Restored());
  EXPECT_FALSE(p.host.LineOpen());
}

TEST(RunCallTest, HangUpsAndSignalsAtAnyMoment) {
  // The caller goes during the intro's pause, at the intro's prompt, at the
  // menu; SIGTERM comes in the middle of the intro.
  for (int when = 0; when < 4; ++when) {
    Pool p;
    p.dir.Write("KZ.ANS", std::string(20, 'A') + "\r\n" + std::string(20, 'B') + "\r\n");
    if (when == 0) {
      p.host.Elapse(0.3);
      p.host.CallerHangsUp();
    } else if (when == 1) {
      p.host.Elapse(5);
      p.host.CallerHangsUp();
    } else if (when == 2) {
      p.host.CallerSends("\r");
    } else {
      p.host.Elapse(0.3);
      p.host.SignalEnd();
      p.host.KeepCarrier();
    }
    EXPECT_EQ(RunCall(p.host, {"POOL.CFG"}), 0) << when;
    EXPECT_TRUE(p.host.Restored()) << when;
    EXPECT_FALSE(p.host.LineOpen()) << when;
    EXPECT_EQ(p.dir.Read("KZ-ZUZU.err"), "<missing>") << when;
    // Nothing after the hang-up: the lost-carrier pause is all.
    EXPECT_LT(p.host.ElapsedSeconds(), 20) << when;
  }
}

}  // namespace
}  // namespace kz
