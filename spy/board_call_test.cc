// A call as a board makes it: a telnet client on a pseudo-terminal calls a
// TCP port on 127.0.0.1, the socket is handed to the real door as the
// DOOR32.SYS handle, and kz-spy may watch.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "common/files.h"
#include "common/test_clock_step.h"
#include "common/test_dir.h"

namespace kz {
namespace {

using Clock = std::chrono::steady_clock;

// One program on a pseudo-terminal, as a person at a terminal runs it.
struct PtyProgram {
  pid_t pid = -1;
  int fd = -1;
  std::string seen;  // every byte it wrote

  void Start(const char* const argv[], const char* term) {
    pid = forkpty(&fd, nullptr, nullptr, nullptr);
    if (pid == 0) {
      setenv("TERM", term, 1);
      setenv("LANG", "C.UTF-8", 1);
      execvp(argv[0], const_cast<char* const*>(argv));
      _exit(127);
    }
    // Programs started later (the door) must not hold this terminal open.
    if (fd >= 0) fcntl(fd, F_SETFD, FD_CLOEXEC);
  }
  // Reads until `text` has appeared since `from` or `seconds` passed.
  bool WaitFor(const std::string& text, size_t from = 0, double seconds = 10) {
    auto end = Clock::now() + std::chrono::milliseconds(static_cast<int>(seconds * 1000));
    while (seen.find(text, from) == std::string::npos) {
      int left = static_cast<int>(
          std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count());
      if (left <= 0) return false;
      pollfd p{fd, POLLIN, 0};
      if (poll(&p, 1, left) <= 0) return false;
      char buf[4096];
      ssize_t n = read(fd, buf, sizeof buf);
      if (n <= 0) return false;
      seen.append(buf, static_cast<size_t>(n));
    }
    return true;
  }
  void Type(const std::string& bytes) {
    ASSERT_EQ(write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  ~PtyProgram() {
    if (pid > 0) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
    if (fd >= 0) close(fd);
  }
};

// Waits up to `seconds` for process `pid` to end; its exit status, or -1.
int WaitExit(pid_t pid, double seconds) {
  auto end = Clock::now() + std::chrono::milliseconds(static_cast<int>(seconds * 1000));
  while (Clock::now() < end) {
    int status;
    if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    usleep(20000);
  }
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  return -1;
}

class BoardCallTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::system("command -v telnet >/dev/null") != 0 || FakeTimeLibrary().empty())
      GTEST_SKIP() << "needs telnet (inetutils-telnet) and libfaketime";
    dir.Write("NFL.TXT", ReadFile(KZ_SAMPLE_NFL));
    dir.Write("NODE1.CFG",
              "FOSSIL\r\n" + dir.path() +
                  "/node1/DOOR32.SYS\r\nFRED C SMITH\r\nTHE DEN\r\n"
                  "B.ASC\r\nB.ANS\r\n1\r\n18\r\nTRUST\r\nTUESDAY\r\nTHURSDAY\r\nNO\r\nCOMMENT\r\n");
    // The intro carries a byte 255, which must reach the caller as one byte.
    dir.Write("KZ.ANS", "\x1b[1;33mWelcome \xff\xc9\xcd\xbb\x1b[0m\r\n");
    dir.Write("KZ.BBS", "Welcome\r\n");
    std::filesystem::create_directory(dir.path() + "/node1");

    listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ASSERT_EQ(listen(listener, 1), 0);
    socklen_t len = sizeof addr;
    getsockname(listener, reinterpret_cast<sockaddr*>(&addr), &len);
    port = std::to_string(ntohs(addr.sin_port));
  }
  void TearDown() override {
    if (listener >= 0) close(listener);
    if (door > 0) WaitExit(door, 0);
  }

  // Takes the client's connection and starts the door on it, on a
  // Wednesday noon, as a board would: the socket inherited, its number in
  // DOOR32.SYS, no terminal of its own.
  void StartDoor() {
    int s = accept4(listener, nullptr, nullptr, 0);
    ASSERT_GE(s, 0);
    dir.Write("node1/DOOR32.SYS",
              "2\r\n" + std::to_string(s) +
                  "\r\n38400\r\nTHE DEN\r\n1\r\nJane Caller\r\njane\r\n10\r\n45\r\n1\r\n1\r\n");
    const std::string library = FakeTimeLibrary();
    door = fork();
    if (door == 0) {
      setsid();
      int null = open("/dev/null", O_RDWR);
      dup2(null, 0);
      dup2(null, 1);
      dup2(null, 2);
      setenv("KZ_ZUZU_PAUSE_SCALE", "0.01", 1);
      setenv("LD_PRELOAD", library.c_str(), 1);
      setenv("FAKETIME", "@2024-09-11 12:00:00", 1);
      execl(KZ_ZUZU_EXE, KZ_ZUZU_EXE, "NODE1.CFG", static_cast<char*>(nullptr));
      _exit(127);
    }
    close(s);
  }

  TestDir dir;
  int listener = -1;
  std::string port;
  pid_t door = -1;
};

TEST_F(BoardCallTest, ATelnetCallerPicksTheWeekAndHangsUp) {
  PtyProgram caller;
  const char* argv[] = {"telnet", "127.0.0.1", port.c_str(), nullptr};
  caller.Start(argv, "ansi");
  StartDoor();
  // The intro's 255 arrives as one byte (sent IAC IAC, undone by the client).
  ASSERT_TRUE(caller.WaitFor("Hit Return")) << caller.seen;
  EXPECT_NE(caller.seen.find("Welcome \xff\xc9\xcd\xbb"), std::string::npos) << caller.seen;
  caller.Type("\r");
  ASSERT_TRUE(caller.WaitFor("Your Choice")) << caller.seen;
  // A 255 typed by the caller (IAC IAC on the wire) is one character, echoed
  // as one and erased as one. The echo coming at once, from the door, also
  // shows the client took the door's WILL ECHO and SUPPRESS-GO-AHEAD: in its
  // line mode it would echo itself and send nothing before Return.
  size_t mark = caller.seen.size();
  caller.Type("\xff\x08");
  ASSERT_TRUE(caller.WaitFor("\xff\x08 \x08", mark)) << caller.seen.substr(mark);
  // Negotiation never reached the door as keys: T is the whole answer.
  caller.Type("T\r");
  ASSERT_TRUE(caller.WaitFor("Kansas City Chiefs", mark)) << caller.seen.substr(mark);
  caller.Type("1;2;0;1;2;0;1;2;0;1;2;0;1;2;0;1;C\r");
  ASSERT_TRUE(caller.WaitFor("Your Choice", mark + 1)) << caller.seen.substr(mark);
  std::string picks = dir.Read("WEEK1.DAT");
  EXPECT_NE(picks.find("\"Jane Caller\",\"1201201201201201\""), std::string::npos) << picks;

  caller.Type("\x1d");  // the client's escape: quit without a word to the door
  ASSERT_TRUE(caller.WaitFor("telnet>"));
  caller.Type("quit\r");
  EXPECT_EQ(WaitExit(door, 10), 0);
  door = -1;
}

TEST_F(BoardCallTest, KzSpyWatchesTheCallAndF10SendsTheCallerBack) {
  PtyProgram caller;
  const char* argv[] = {"telnet", "127.0.0.1", port.c_str(), nullptr};
  caller.Start(argv, "ansi");
  StartDoor();
  ASSERT_TRUE(caller.WaitFor("Hit Return")) << caller.seen;
  caller.Type("\r");
  ASSERT_TRUE(caller.WaitFor("Your Choice")) << caller.seen;

  PtyProgram spy;
  const char* spyArgv[] = {KZ_SPY_EXE, dir.path().c_str(), nullptr};
  spy.Start(spyArgv, "xterm");
  // The sysop sees the menu and the status row with the caller's name.
  ASSERT_TRUE(spy.WaitFor("Your Choice")) << spy.seen;
  ASSERT_TRUE(spy.WaitFor("Jane Caller")) << spy.seen;
  size_t mark = caller.seen.size();
  spy.Type("\x1b[21~");  // F10
  EXPECT_TRUE(caller.WaitFor("Sysop has requested that you return to ", mark))
      << caller.seen.substr(mark);
  EXPECT_EQ(WaitExit(door, 10), 0);
  door = -1;
  EXPECT_TRUE(spy.WaitFor("the call has ended"));
}

}  // namespace
}  // namespace kz
