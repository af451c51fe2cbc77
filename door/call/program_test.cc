// The real kz-zuzu: a remote call on a socket handed over as standard input
// and output, and a local call on a pseudo-terminal.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <map>

#include "common/calendar.h"
#include "common/pool_lock.h"
#include "common/schedule_file.h"
#include "common/test_clock_step.h"
#include "common/test_dir.h"
#include "common/test_listener.h"
#include "common/test_process.h"
#include "door/platform/posix_host.h"
#include "door/platform/spy_protocol.h"

namespace kz {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

double Now() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

// A pool the door can take a call in today: it locks tomorrow and opens
// the day after.
void WritePool(const TestDir& dir, const std::string& line1) {
  int today = Weekday(LocalNow());
  std::string lock = kDayNames[(today + 1) % 7], open = kDayNames[(today + 2) % 7];
  dir.Write("POOL.CFG", line1 +
                            "\r\nDOOR.SYS\r\nFred C Smith\r\nThe Den\r\nB\r\nB\r\n1\r\n17\r\n"
                            "TRUST\r\n" +
                            open + "\r\n" + lock + "\r\nNO\r\nCOMMENT\r\n");
  std::string drop;
  for (int n = 1; n <= 52; ++n) {
    const char* v = n == 1    ? "COM1:"
                    : n == 5  ? "38400"
                    : n == 10 ? "JOHN SMITH"
                    : n == 19 ? "45"
                    : n == 20 ? "GR"
                              : "0";
    drop += std::string(v) + "\r\n";
  }
  dir.Write("DOOR.SYS", drop);
  dir.Write("KZ.ANS", "\x1b[1;33mWELCOME TO THE POOL\r\n");
}

// Collects what the door writes on `fd` until `text` shows or time runs out.
struct Reader {
  int fd;
  std::string got{};  // a default here lets Reader{fd} leave it out
  bool Until(const std::string& text, double seconds = 10) {
    double end = Now() + seconds;
    while (got.find(text) == std::string::npos) {
      double left = end - Now();
      if (left <= 0) return false;
      pollfd p{fd, POLLIN, 0};
      if (poll(&p, 1, static_cast<int>(left * 1000) + 1) <= 0) continue;
      char buf[4096];
      ssize_t n = read(fd, buf, sizeof buf);
      if (n <= 0) return got.find(text) != std::string::npos;
      got.append(buf, static_cast<size_t>(n));
    }
    return true;
  }
  // Reads to the end of the output.
  void ToEnd(double seconds = 10) { Until(std::string("\x01never\x02"), seconds); }
  void Send(const std::string& s) { ASSERT_EQ(write(fd, s.data(), s.size()), (ssize_t)s.size()); }
};

// Waits for the child up to `seconds`; its wait status, or -1 (killed).
int WaitFor(pid_t pid, double seconds) {
  double end = Now() + seconds;
  int status;
  while (Now() < end) {
    if (waitpid(pid, &status, WNOHANG) == pid) return status;
    usleep(10000);
  }
  kill(pid, SIGKILL);
  waitpid(pid, &status, 0);
  return -1;
}

// In a forked child: standard error to stderr.out in `path`, the pauses
// scaled away, then kz-zuzu with `args`.
[[noreturn]] void ExecDoor(const std::string& path, std::vector<std::string> args) {
  int err = open((path + "/stderr.out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  dup2(err, 2);
  setenv(kPauseScaleVariable, "0", 1);
  std::vector<char*> argv{const_cast<char*>(KZ_ZUZU_EXE)};
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  execv(KZ_ZUZU_EXE, argv.data());
  _exit(99);
}

// Starts kz-zuzu with `args` in `dir` as a stdio door on a socket, with
// no controlling terminal (no sysop watching), its pauses scaled away,
// `charset` as KZ_CHARSET (nullptr: unset) and `fileLimit` bytes (0: none)
// as its file-size limit; the caller's end of the socket goes to `caller`.
pid_t StartDoor(const TestDir& dir, Reader& caller, std::vector<std::string> args = {"POOL.CFG"},
                const char* charset = nullptr, rlim_t fileLimit = 0) {
  int sv[2];
  if (socketpair(AF_UNIX, SOCK_STREAM, 0, sv) != 0) return -1;
  const std::string& path = dir.path();
  pid_t pid = fork();
  if (pid == 0) {
    setsid();
    dup2(sv[1], 0);
    dup2(sv[1], 1);
    close(sv[0]);
    close(sv[1]);
    if (charset) setenv("KZ_CHARSET", charset, 1);
    else unsetenv("KZ_CHARSET");  // the developer's own setting plays no part
    if (fileLimit > 0) {
      rlimit limit{fileLimit, fileLimit};
      setrlimit(RLIMIT_FSIZE, &limit);
    }
    ExecDoor(path, std::move(args));
  }
  close(sv[1]);
  caller.fd = sv[0];
  return pid;
}

class RemoteCall : public ::testing::Test {
 protected:
  // The door's arguments and its KZ_CHARSET (nullptr: unset).
  RemoteCall(std::vector<std::string> args = {"POOL.CFG"}, const char* charset = nullptr)
      : args_(std::move(args)), charset_(charset) {}
  void SetUp() override {
    WritePool(dir_, "FOSSIL");
    pid_ = StartDoor(dir_, caller_, args_, charset_);
    ASSERT_GT(pid_, 0);
  }
  void TearDown() override {
    if (caller_.fd >= 0) close(caller_.fd);
  }
  // Returns at the intro, E at the menu, then the rest of the call and a
  // clean exit.
  void IntroMenuAndExit() {
    ASSERT_TRUE(caller_.Until("Hit Return")) << caller_.got;
    caller_.Send("\r");
    ASSERT_TRUE(caller_.Until("Your Choice : ")) << caller_.got;
    caller_.Send("e\r");
    caller_.ToEnd();
    EXPECT_TRUE(ExitedCleanly(WaitFor(pid_, 10)));
  }
  std::vector<std::string> args_;
  const char* charset_;
  TestDir dir_;
  pid_t pid_ = -1;
  Reader caller_{-1};
};

// KZ_CHARSET asks for the probe; the caller's terminal answers as UTF-8.
class AutoCharsetCall : public RemoteCall {
 protected:
  AutoCharsetCall() : RemoteCall({"POOL.CFG"}, "auto") {}
};

TEST_F(AutoCharsetCall, AUtf8TerminalIsAskedAndGetsUtf8) {
  ASSERT_TRUE(caller_.Until("\x1b[6n\xc3\xa9\x1b[6n")) << caller_.got;
  caller_.Send("\x1b[1;1R\x1b[1;2R");
  ASSERT_NO_FATAL_FAILURE(IntroMenuAndExit());
  EXPECT_THAT(caller_.got, HasSubstr("\b \b\x1b[0m\x1b[2J\x1b[H\x1b[1;33mWELCOME"));
  EXPECT_THAT(caller_.got, HasSubstr("\xe2\x96\xa0\xe2\x96\xa0"));  // the menu's bars
  EXPECT_THAT(caller_.got, Not(HasSubstr("\xfe")));
}

// The probe's second runs on the steady clock: a terminal that never
// answers, and the wall clock stepped an hour back during the probe (the
// fall-back hour), still gets the intro a second later, not an hour later.
TEST(AutoCharsetProbe, AClockStepBackDuringTheProbeStallsNothing) {
  SteppedClock clock("2026-11-01 05:59:59");
  if (!clock.Available()) GTEST_SKIP() << "no libfaketime";
  TestDir dir;
  WritePool(dir, "FOSSIL");
  // The door's environment: New York's time on the stepped clock.
  std::string env = clock.Environment();
  std::vector<std::pair<std::string, std::string>> set;
  for (size_t at = 0; at < env.size();) {
    size_t eq = env.find('=', at), end = env.find(' ', at);
    set.push_back({env.substr(at, eq - at), env.substr(eq + 1, end - eq - 1)});
    at = end + 1;
  }
  for (const auto& [name, value] : set) setenv(name.c_str(), value.c_str(), 1);
  setenv("TZ", "America/New_York", 1);
  Reader caller{-1};
  pid_t pid = StartDoor(dir, caller, {"--charset=auto", "POOL.CFG"});
  for (const auto& [name, value] : set) unsetenv(name.c_str());
  unsetenv("TZ");
  ASSERT_GT(pid, 0);
  ASSERT_TRUE(caller.Until("\x1b[6n\xc3\xa9\x1b[6n")) << caller.got;
  const double asked = SteadySeconds();
  clock.Set("2026-11-01 05:00:00");
  EXPECT_TRUE(caller.Until("WELCOME TO THE POOL", 8)) << caller.got;
  EXPECT_LT(SteadySeconds() - asked, 5);
  close(caller.fd);  // the caller hangs up
  WaitFor(pid, 10);
}

// The option wins over the variable.
class OptionOverCharsetVariable : public RemoteCall {
 protected:
  OptionOverCharsetVariable() : RemoteCall({"--charset=cp437", "POOL.CFG"}, "utf8") {}
};

TEST_F(OptionOverCharsetVariable, TheCallIsCp437) {
  ASSERT_NO_FATAL_FAILURE(IntroMenuAndExit());
  EXPECT_EQ(caller_.got.substr(0, 8), "\x1b[0m\x1b[2J");
  EXPECT_THAT(caller_.got, HasSubstr("\xfe\xfe"));
}

TEST_F(RemoteCall, WholeCallThroughTheMenu) {
  ASSERT_NO_FATAL_FAILURE(IntroMenuAndExit());
  EXPECT_EQ(caller_.got.substr(0, 8), "\x1b[0m\x1b[2J");
  EXPECT_THAT(caller_.got, HasSubstr("\x1b[1;33mWELCOME TO THE POOL\r\n"));
  EXPECT_THAT(caller_.got,
              HasSubstr("Returning you to THE DEN.  Now where is FRED C the SYSOP ...\r\n"));
  EXPECT_EQ(dir_.Read("stderr.out"), "");
  EXPECT_EQ(dir_.Read("KZ-ZUZU.err"), "<missing>");
}

TEST_F(RemoteCall, CallerHangsUpAtThePrompt) {
  ASSERT_TRUE(caller_.Until("Hit Return"));
  double start = Now();
  close(caller_.fd);
  caller_.fd = -1;
  EXPECT_TRUE(ExitedCleanly(WaitFor(pid_, 10)));
  EXPECT_LT(Now() - start, 2);
}

TEST_F(RemoteCall, HangUpSignalEndsTheCall) {
  for (int sig : {SIGHUP}) {
    ASSERT_TRUE(caller_.Until("Hit Return"));
    double start = Now();
    kill(pid_, sig);
    EXPECT_TRUE(ExitedCleanly(WaitFor(pid_, 10)));
    EXPECT_LT(Now() - start, 2);
  }
}

TEST_F(RemoteCall, SpyWatchesAndSendsTheCallerBack) {
  ASSERT_TRUE(caller_.Until("Hit Return"));
  std::string name = dir_.path() + "/" + spy::SocketName(pid_);
  int spy = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  ASSERT_LT(name.size(), sizeof addr.sun_path);
  memcpy(addr.sun_path, name.c_str(), name.size() + 1);
  ASSERT_EQ(connect(spy, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0) << name;
  Reader watcher{spy};
  ASSERT_TRUE(watcher.Until("Hit Return"));  // the door's local screen
  int f10 = static_cast<int>(Key::F10);
  std::string key{static_cast<char>(f10 >> 8), static_cast<char>(f10 & 0xff)};
  std::string message = spy::Message(spy::kKey, key);
  ASSERT_EQ(write(spy, message.data(), message.size()), (ssize_t)message.size());
  caller_.ToEnd();
  EXPECT_TRUE(ExitedCleanly(WaitFor(pid_, 10)));
  EXPECT_THAT(caller_.got, HasSubstr("Sysop has requested that you return to "));
  EXPECT_EQ(access(name.c_str(), F_OK), -1);  // the socket goes with the call
  close(spy);
}

// Another program keeps the pool's lock: SIGTERM ends the door's wait for
// it within a few seconds, not after the whole wait.
TEST(PoolBusy, TerminatingSignalEndsTheWaitForTheLock) {
  TestDir dir;
  WritePool(dir, "FOSSIL");
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  pid_t holder = StartChild([&] {
    PoolLock lock;
    char c = 1;
    (void)!write(ready[1], &c, 1);
    pause();
  });
  char c;
  ASSERT_EQ(read(ready[0], &c, 1), 1);
  Reader caller{-1};
  pid_t door = StartDoor(dir, caller);
  usleep(500000);  // the door is waiting for the lock by now
  double start = Now();
  kill(door, SIGTERM);
  EXPECT_TRUE(ExitedCleanly(WaitFor(door, 10)));
  EXPECT_LT(Now() - start, 5);
  kill(holder, SIGKILL);
  WaitChild(holder);
  close(caller.fd);
}

// A weekly update that runs into a tiny file-size limit: the door reports
// it (the error trap, exit status 0) instead of dying of SIGXFSZ, and the
// pool is as before the update.
TEST(FileSizeLimit, AnUpdatePastItIsReportedAndThePoolStaysWhole) {
  TestDir dir;
  WritePool(dir, "FOSSIL");
  std::string nfl;
  for (const char* r : {"1", "Miami at Buffalo", "Chicago at Detroit", "Denver at Seattle"})
    nfl += ScheduleRecordBytes(r);
  dir.Write("NFL.TXT", nfl);
  dir.Write("WEEK.NOW", " 1 \r\nNEED UPDATE\r\n 9 \r\n");
  std::string picks;  // more than the limit: its backup cannot be written
  for (int i = 0; i < 80; ++i) picks += "\"PLAYER NUMBER " + std::to_string(i) + "\",\"121\"\r\n";
  dir.Write("WEEK1.DAT", picks);
  std::map<std::string, std::string> before;
  for (const auto& e : std::filesystem::directory_iterator(dir.path()))
    before[e.path().filename()] = dir.Read(e.path().filename());

  Reader caller{-1};
  pid_t door = StartDoor(dir, caller, {"POOL.CFG"}, nullptr, 1024);
  ASSERT_TRUE(caller.Until("Hit Return")) << caller.got;
  caller.Send("\r");
  ASSERT_TRUE(caller.Until("? Y/N")) << caller.got;
  caller.Send("Y\r");
  ASSERT_TRUE(caller.Until("YES : ")) << caller.got;
  caller.Send("YES\r");
  ASSERT_TRUE(caller.Until("Tie = 0")) << caller.got;
  caller.Send("1\r2\r1\r");
  ASSERT_TRUE(caller.Until("[R]eenter")) << caller.got;
  caller.Send("C\r");
  caller.ToEnd();
  int status = WaitFor(door, 10);
  ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_THAT(caller.got, HasSubstr("Please notify SYSOP: Pgm failure in DE Duvi"));
  EXPECT_THAT(dir.Read("KZ-ZUZU.ERR"), HasSubstr("DE Duvi ERROR"));
  for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
    std::string name = e.path().filename();
    if (name == "KZ-ZUZU.err" || name == "KZ-ZUZU.ERR" || name == "KZ-ZUZU.LCK" ||
        name == "stderr.out")
      continue;
    if (name == "WEEK2.DAT") {  // made ready by the results offer, before the update
      EXPECT_EQ(dir.Read(name), "");
      continue;
    }
    ASSERT_TRUE(before.count(name)) << name << " was left behind";
    EXPECT_EQ(dir.Read(name), before[name]) << name;
  }
  for (const auto& [name, bytes] : before) EXPECT_NE(dir.Read(name), "<missing>") << name;
  close(caller.fd);
}

TEST(SocketCall, BoardSocketNamedByDoor32Sys) {
  TestDir dir;
  WritePool(dir, "0");
  std::string cfg = dir.Read("POOL.CFG");
  dir.Write("POOL.CFG", "0\r\nDOOR32.SYS" + cfg.substr(cfg.find("\r\nFred")));
  dir.Write("DOOR32.SYS",
            "2\r\n5\r\n38400\r\nThe Den\r\n7\r\nAnn Lee\r\nann\r\n30\r\n20\r\n1\r\n1\r\n");
  int sv[2];
  ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, sv), 0);
  const std::string& path = dir.path();
  pid_t pid = fork();
  if (pid == 0) {
    setsid();
    dup2(sv[1], 5);
    int null = open("/dev/null", O_RDWR);
    dup2(null, 0);
    dup2(null, 1);
    ExecDoor(path, {"POOL.CFG"});
  }
  close(sv[1]);
  Reader caller{sv[0]};
  ASSERT_TRUE(caller.Until("Hit Return")) << caller.got;
  // The door offers its telnet options before anything else.
  EXPECT_EQ(caller.got.substr(0, 6), "\xff\xfb\x01\xff\xfb\x03");
  caller.Send("\xff\xfd\x01\r\n");  // DO ECHO, and Return as telnet sends it
  ASSERT_TRUE(caller.Until("Your Choice : ")) << caller.got;
  caller.Send(std::string("E\r\0", 3));  // Return as telnet sends it
  caller.ToEnd();
  EXPECT_TRUE(ExitedCleanly(WaitFor(pid, 10)));
  EXPECT_THAT(caller.got, HasSubstr("Now where is FRED C the SYSOP ..."));
  EXPECT_EQ(dir.Read("stderr.out"), "");
  close(sv[0]);
}

// A board that listens for its door on 127.0.0.1 (the port the system
// chose), writes DOOR32.SYS with handle -1 and starts the door with
// --connect: the caller plays over that connection, which carries no telnet
// from the door, the picks are stored under the drop file's name, and the
// board closing the connection ends the call at once.
TEST(ConnectBackCall, ACallerPlaysOverTheConnectionToTheBoard) {
  TestDir dir;
  WritePool(dir, "FOSSIL");
  std::string cfg = dir.Read("POOL.CFG");
  dir.Write("POOL.CFG", "FOSSIL\r\nDOOR32.SYS" + cfg.substr(cfg.find("\r\nFred")));
  dir.Write("DOOR32.SYS",
            "2\r\n-1\r\n38400\r\nThe Den\r\n7\r\nAnn Lee\r\nann\r\n30\r\n"
            "256\r\n1\r\n1\r\n");
  dir.Write("NFL.TXT", ScheduleRecordBytes("1") + ScheduleRecordBytes("Miami at Buffalo") +
                           ScheduleRecordBytes("Chicago at Detroit"));
  LoopbackListener board;
  ASSERT_GE(board.fd, 0);
  std::string option = "--connect=127.0.0.1:" + std::to_string(board.port);
  const std::string& path = dir.path();
  pid_t pid = fork();
  if (pid == 0) {
    setsid();
    int null = open("/dev/null", O_RDWR);
    dup2(null, 0);
    dup2(null, 1);
    ExecDoor(path, {option, "POOL.CFG"});
  }
  pollfd p{board.fd, POLLIN, 0};
  ASSERT_EQ(poll(&p, 1, 10000), 1) << "the door did not connect";
  Reader caller{accept(board.fd, nullptr, nullptr)};
  board.Close();
  ASSERT_TRUE(caller.Until("Hit Return")) << caller.got;
  caller.Send("\r");
  ASSERT_TRUE(caller.Until("Your Choice : ")) << caller.got;
  caller.Send("T\r");
  ASSERT_TRUE(caller.Until("  : ")) << caller.got;  // the first game asks
  caller.Send("1;2\r");                             // both games, the second typed ahead
  ASSERT_TRUE(caller.Until("[C]orrect")) << caller.got;
  caller.got.clear();
  caller.Send("C\r");
  ASSERT_TRUE(caller.Until("Your Choice : ")) << caller.got;
  double start = Now();
  close(caller.fd);  // the board: the caller hung up
  EXPECT_TRUE(ExitedCleanly(WaitFor(pid, 10)));
  EXPECT_LT(Now() - start, 2);
  EXPECT_EQ(caller.got.find('\xff'), std::string::npos) << "telnet from the door";
  EXPECT_EQ(dir.Read("WEEK1.DAT"), "\"Ann Lee\",\"12\"\r\n");
  EXPECT_EQ(dir.Read("stderr.out"), "");
  EXPECT_EQ(dir.Read("KZ-ZUZU.err"), "<missing>");
}

// Starts kz-zuzu with `arg` on a pseudo-terminal, its controlling terminal
// and standard input and output (its own session's, unless `newSession` is
// false), pauses scaled by `scale`; the child's pid.
pid_t StartOnTerminal(const TestDir& dir, int slave, int master, const char* arg, const char* scale,
                      bool newSession = true) {
  const std::string& path = dir.path();
  pid_t pid = fork();
  if (pid == 0) {
    if (newSession) {
      setsid();
      ioctl(slave, TIOCSCTTY, 0);
    }
    dup2(slave, 0);
    dup2(slave, 1);
    dup2(slave, 2);
    close(master);
    if (chdir(path.c_str()) != 0) _exit(98);
    setenv(kPauseScaleVariable, scale, 1);
    setenv("TERM", "xterm", 1);
    setenv("LANG", "C.UTF-8", 1);
    execl(KZ_ZUZU_EXE, KZ_ZUZU_EXE, arg, static_cast<char*>(nullptr));
    _exit(99);
  }
  return pid;
}

// Starts kz-zuzu LOCAL on a pseudo-terminal, without pauses.
pid_t StartLocalCall(const TestDir& dir, int slave, int master, bool newSession = true) {
  return StartOnTerminal(dir, slave, master, "local", "0", newSession);
}

// What a terminal was sent, without its escape sequences and blanks (the
// door's view moves the cursor over blanks), to look for a screen's text.
std::string Squeezed(const std::string& bytes) {
  std::string out;
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\x1b' && i + 1 < bytes.size() && bytes[i + 1] == '[') {
      i += 2;
      while (i < bytes.size() && !(bytes[i] >= '@' && bytes[i] <= '~')) ++i;
    } else if (bytes[i] != ' ') {
      out += bytes[i];
    }
  }
  return out;
}

// The real door started by hand on a terminal with a broken pool: with
// line 1 a number the terminal is the sysop's and shows every refusal and
// warning of start-up, bells and (scaled) pauses included; in a stdio call
// (line 1 FOSSIL, the terminal the caller's) or without a configuration
// nothing of it reaches the terminal. Each is in the error log either way.
TEST(StartUpOnATerminal, ProblemsAreShownToTheSysopOnlyAndLogged) {
  struct Case {
    std::string line1;   // configuration line 1
    std::string drop;    // "missing", "15", "25": DOOR.SYS (COM0:) of that many lines
    bool shown;          // the text below reaches the terminal
    std::string text;    // what start-up draws
    int bells;           // at least this many on the terminal
    double seconds;      // the pause, scaled by 0.02
    std::string logged;  // in the error log
  } cases[] = {
      {"9600", "", true, "The First Line of your CFG File ' 9600 'just called is INVALID", 3, 0.2,
       "POOL.CFG line 1 '9600' refused"},
      {"no ", "", true, "Terminating", 3, 0.2, "POOL.CFG line 1 'no ' refused"},
      {"115200 ", "", true, "Terminating", 3, 0.2, "POOL.CFG line 1 '115200 ' refused"},
      {" 115200", "", true, "Please notify SYSOP: Pgm failure in DE Duvi", 0, 0.04,
       "POOL.CFG line 1 ' 115200': too large"},
      {"0", "missing", true, "DOOR.SYS File Not Found!  Will try running in LOCAL mode ONLY!", 2,
       0.2, "the drop file DOOR.SYS (POOL.CFG line 2) is not there"},
      {"0", "25", true, "Continuing with program, ERROR probable but not certain....", 3, 0.06,
       "DOOR.SYS has 25 lines, under 35"},
      {"0", "15", true, "One of the DB files probably corrupt", 3, 0.1,
       "DOOR.SYS ends before line 19"},
      {"FOSSIL", "missing", false, "DOOR.SYS File Not Found!", 0, 0.2,
       "the drop file DOOR.SYS (POOL.CFG line 2) is not there"},
      {"FOSSIL", "25", false, "Door.Sys contains under 35 lines", 0, 0.06, "DOOR.SYS has 25 lines"},
      {"FOSSIL", "15", false, "One of the DB files probably corrupt", 0, 0.1,
       "DOOR.SYS ends before line 19"},
      {"none", "", false, "File not found", 0, 0.04, "NONE.CFG"},
  };
  for (const Case& c : cases) {
    std::string what = c.line1 + "/" + c.drop;
    TestDir dir;
    WritePool(dir, c.line1);
    if (!c.drop.empty()) {
      std::string drop;
      for (int n = 1; n <= 52; ++n) drop += std::string(n == 1 ? "COM0:" : "0") + "\r\n";
      if (c.drop == "missing") drop.clear();
      int count = c.drop == "missing" ? 0 : std::stoi(c.drop);
      std::string kept;
      for (size_t at = 0; count-- > 0; at = drop.find("\r\n", at) + 2)
        kept = drop.substr(0, drop.find("\r\n", at) + 2);
      if (c.drop == "missing") {
        unlink((dir.path() + "/DOOR.SYS").c_str());
      } else {
        dir.Write("DOOR.SYS", kept);
      }
    }
    int master, slave;
    ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
    double start = Now();
    pid_t pid =
        StartOnTerminal(dir, slave, master, c.line1 == "none" ? "NONE.CFG" : "POOL.CFG", "0.02");
    close(slave);
    Reader terminal{master};
    // A call that goes on after its warning waits at the intro: end it there.
    if (terminal.Until("Hit Return", 3) || terminal.Until("Hit Return", 0.5)) kill(pid, SIGTERM);
    terminal.ToEnd(3);
    EXPECT_TRUE(ExitedCleanly(WaitFor(pid, 10))) << what;
    EXPECT_GE(Now() - start, c.seconds) << what;
    EXPECT_EQ(Squeezed(terminal.got).find(Squeezed(c.text)) != std::string::npos, c.shown)
        << what << terminal.got;
    int bells = 0;
    for (char ch : terminal.got) bells += ch == '\a';
    EXPECT_GE(bells, c.bells) << what;
    EXPECT_THAT(dir.Read("KZ-ZUZU.err"), HasSubstr(c.logged)) << what;
    close(master);
  }
}

// Alt+D: the shell runs with the terminal in its normal mode, its output
// appears below the lines that announce it (nothing clears them first),
// and the screen comes back, raw again, when it ends.
TEST(LocalCall, ShellRunsWithTheTerminalInItsNormalMode) {
  TestDir dir;
  WritePool(dir, "0");
  dir.Write("shell.sh", "#!/bin/sh\nstty -a > stty.out\necho in the shell\n");
  chmod((dir.path() + "/shell.sh").c_str(), 0700);
  setenv("SHELL", (dir.path() + "/shell.sh").c_str(), 1);
  int master, slave;
  ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
  pid_t pid = StartLocalCall(dir, slave, master);
  unsetenv("SHELL");
  Reader sysop{master};
  ASSERT_TRUE(sysop.Until("Hit Return")) << sysop.got;
  size_t before = sysop.got.size();
  sysop.Send(
      "\x1b"
      "d");  // Alt+D
  ASSERT_TRUE(sysop.Until("in the shell")) << sysop.got;
  std::string toShell = sysop.got.substr(before, sysop.got.find("in the shell") - before);
  EXPECT_THAT(Squeezed(toShell), HasSubstr("TypeEXITtoreturntoDEDuvi"));
  EXPECT_THAT(toShell.substr(toShell.rfind("Duvi")), Not(HasSubstr("\x1b[2J")));
  // The shell's first line is row 2, right below the banner of row 1.
  EXPECT_THAT(toShell.substr(toShell.rfind("Duvi")), testing::EndsWith("\x1b[2;1H"));
  ASSERT_TRUE(sysop.Until("Sysop has returned from DOS")) << sysop.got;
  // The rest of the screen may still be on its way.
  Reader rest{master, sysop.got.substr(sysop.got.find("in the shell"))};
  ASSERT_TRUE(rest.Until("BBS")) << rest.got;
  EXPECT_THAT(rest.got, HasSubstr("\x1b[2J"));  // drawn again whole
  EXPECT_THAT(Squeezed(rest.got), HasSubstr("[F10]=ReturntoBBS"));
  std::string stty = dir.Read("stty.out");
  EXPECT_THAT(stty, HasSubstr(" icanon"));
  EXPECT_THAT(stty, Not(HasSubstr("-icanon")));
  EXPECT_THAT(stty, Not(HasSubstr("-echo ")));
  // Raw again afterwards.
  termios after;
  tcgetattr(slave, &after);
  EXPECT_FALSE(after.c_lflag & ICANON);
  kill(pid, SIGTERM);
  EXPECT_TRUE(ExitedCleanly(WaitFor(pid, 10)));
  close(master);
  close(slave);
}

// COM1 in the pool links to a device that is gone: the call ends in the
// error trap, shown on the sysop's terminal and logged with the link and
// its target; no other port is opened in its place.
TEST(StartUpOnATerminal, ADanglingComPortLinkIsAnErrorOfTheCall) {
  TestDir dir;
  WritePool(dir, "0");
  ASSERT_EQ(symlink("/dev/kz-gone-ttyUSB7", (dir.path() + "/COM1").c_str()), 0);
  int master, slave;
  ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
  pid_t pid = StartOnTerminal(dir, slave, master, "POOL.CFG", "0.02");
  close(slave);
  Reader terminal{master};
  terminal.ToEnd(5);
  EXPECT_TRUE(ExitedCleanly(WaitFor(pid, 10)));
  EXPECT_THAT(Squeezed(terminal.got), HasSubstr("CommPortI/OError"));
  std::string log = dir.Read("KZ-ZUZU.err");
  EXPECT_THAT(log, HasSubstr("ERROR 57 at line 0"));
  EXPECT_THAT(log, HasSubstr(": COM port device COM1 (a link to /dev/kz-gone-ttyUSB7): No such "
                             "file or directory\r\n"));
  EXPECT_THAT(log, Not(HasSubstr("ttyS0")));
  close(master);
}

TEST(LocalCall, TerminalThatGoesAwayEndsTheCall) {
  TestDir dir;
  WritePool(dir, "0");
  int master, slave;
  ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
  // The door is not the session's leader here (as under make or a shell),
  // so no SIGHUP tells it: it sees its terminal go.
  pid_t leader = fork();
  if (leader == 0) {
    setsid();
    ioctl(slave, TIOCSCTTY, 0);
    signal(SIGHUP, SIG_IGN);
    pid_t door = StartLocalCall(dir, slave, master, false);
    close(master);
    close(slave);
    int status = 0;
    waitpid(door, &status, 0);
    _exit(WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status));
  }
  close(slave);
  Reader sysop{master};
  ASSERT_TRUE(sysop.Until("Hit Return")) << sysop.got;
  close(master);
  EXPECT_TRUE(ExitedCleanly(WaitFor(leader, 10)));
}

TEST(LocalCall, KilledBySignalStillRestoresTheTerminal) {
  TestDir dir;
  WritePool(dir, "0");
  int master, slave;
  ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
  termios before;
  tcgetattr(slave, &before);
  pid_t pid = StartLocalCall(dir, slave, master);
  Reader sysop{master};
  ASSERT_TRUE(sysop.Until("Hit Return")) << sysop.got;
  kill(pid, SIGINT);
  int status = WaitFor(pid, 10);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGINT);
  termios after;
  tcgetattr(slave, &after);
  EXPECT_EQ(after.c_lflag, before.c_lflag);
  EXPECT_EQ(after.c_iflag, before.c_iflag);
  close(master);
  close(slave);
}

TEST(LocalCall, OnAPseudoTerminalRestoredAfterwards) {
  TestDir dir;
  WritePool(dir, "0");
  int master, slave;
  ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
  termios before;
  tcgetattr(slave, &before);
  pid_t pid = StartLocalCall(dir, slave, master);
  Reader sysop{master};
  ASSERT_TRUE(sysop.Until("Hit Return")) << sysop.got;
  termios during;
  tcgetattr(slave, &during);
  EXPECT_FALSE(during.c_lflag & (ECHO | ICANON));
  sysop.Send("\r");
  ASSERT_TRUE(sysop.Until("CONFIG FILE NAME:")) << sysop.got;
  sysop.Send("POOL.CFG\r");
  ASSERT_TRUE(sysop.Until("Your Choice :")) << sysop.got;
  sysop.Send("\x1b[B");  // Down: five minutes less, the menu waits on
  sysop.Send("E\r");
  ASSERT_TRUE(sysop.Until("Now where is FRED C the SYSOP")) << sysop.got;
  EXPECT_TRUE(ExitedCleanly(WaitFor(pid, 10)));
  termios after;
  tcgetattr(slave, &after);
  EXPECT_EQ(after.c_lflag, before.c_lflag);
  EXPECT_EQ(after.c_iflag, before.c_iflag);
  EXPECT_EQ(after.c_oflag, before.c_oflag);
  // The status rows, drawn in UTF-8 on the terminal.
  EXPECT_THAT(sysop.got, HasSubstr("Sysop"));
  EXPECT_THAT(sysop.got, HasSubstr("[F10]=Return to BBS"));
  EXPECT_THAT(sysop.got, HasSubstr("\xe2\x96\xa0"));  // the menu's bar of 254s
  close(master);
  close(slave);
}

}  // namespace
}  // namespace kz
