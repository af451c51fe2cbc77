// The real kz-demo-telnet on a fresh demo pool: callers on 127.0.0.1 reach
// the door's menu each on a node of their own, and the node stops cleanly.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "common/test_dir.h"
#include "common/test_process.h"

namespace kz {
namespace {

using Clock = std::chrono::steady_clock;

// What a descriptor delivers, read until a text shows up.
struct Peer {
  int fd = -1;
  std::string got;
  // Reads until `text` has appeared after `from` or `seconds` passed (or
  // the end came).
  bool Until(const std::string& text, size_t from = 0, double seconds = 10) {
    auto end = Clock::now() + std::chrono::milliseconds(static_cast<int>(seconds * 1000));
    while (got.find(text, from) == std::string::npos) {
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
      if (left <= 0) return false;
      pollfd p{fd, POLLIN, 0};
      if (poll(&p, 1, static_cast<int>(left)) <= 0) return false;
      char buf[4096];
      ssize_t n = read(fd, buf, sizeof buf);
      if (n <= 0) return false;
      got.append(buf, static_cast<size_t>(n));
    }
    return true;
  }
  void Send(const std::string& s) {
    ASSERT_EQ(write(fd, s.data(), s.size()), static_cast<ssize_t>(s.size()));
  }
  ~Peer() {
    if (fd >= 0) close(fd);
  }
};

class TelnetNodeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string make = std::string(KZ_DEMO_DIR "/make-demo.sh ") + KZ_BUILD_DIR + " " + dir.path() +
                       "/pool >/dev/null";
    ASSERT_EQ(std::system(make.c_str()), 0);
    int out[2];
    ASSERT_EQ(pipe(out), 0);
    node = fork();
    if (node == 0) {
      dup2(out[1], 1);
      close(out[0]);
      setenv("KZ_ZUZU_PAUSE_SCALE", "0", 1);
      execl(KZ_DEMO_TELNET_EXE, KZ_DEMO_TELNET_EXE, (dir.path() + "/pool").c_str(), "0",
            static_cast<char*>(nullptr));
      _exit(127);
    }
    close(out[1]);
    log.fd = out[0];
    ASSERT_TRUE(log.Until("    (Ctrl-C")) << log.got;
    size_t at = log.got.find("telnet 127.0.0.1 ");
    ASSERT_NE(at, std::string::npos) << log.got;
    port = std::atoi(log.got.c_str() + at + 17);
  }
  void TearDown() override {
    if (node > 0) {
      kill(node, SIGKILL);
      WaitChild(node);
    }
  }

  // A caller on the node's port.
  void Call(Peer& caller) {
    caller.fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(connect(caller.fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  }

  TestDir dir;
  pid_t node = -1;
  Peer log;  // the node's standard output
  int port = 0;
};

TEST_F(TelnetNodeTest, EachCallerGetsANodeAndTheDoorOnTheSocket) {
  Peer first, second;
  Call(first);
  ASSERT_TRUE(log.Until("Node 1: Demo Caller 1 calls")) << log.got;
  Call(second);
  ASSERT_TRUE(log.Until("Node 2: Demo Caller 2 calls")) << log.got;
  for (Peer* caller : {&first, &second}) {
    // The door speaks telnet on the raw socket: its offer comes first.
    ASSERT_TRUE(caller->Until("Hit Return")) << caller->got;
    EXPECT_EQ(caller->got.substr(0, 6), "\xff\xfb\x01\xff\xfb\x03");
    caller->Send("\r\n");
    // The sysop's news for callers, then the menu.
    ASSERT_TRUE(caller->Until("Hit Return", caller->got.find("Hit Return") + 1)) << caller->got;
    caller->Send(std::string("\r\0", 2));  // Return as telnet sends it
    ASSERT_TRUE(caller->Until("Please Select:")) << caller->got;
    EXPECT_NE(caller->got.find("Week: 3"), std::string::npos) << caller->got;
  }
  // Each node's drop file names its caller and the socket the door got.
  EXPECT_NE(dir.Read("pool/node1/DOOR32.SYS").find("\r\nDemo Caller 1\r\n"), std::string::npos);
  EXPECT_NE(dir.Read("pool/NODE2.CFG").find("/pool/node2/DOOR32.SYS\r\n"), std::string::npos);

  // The first caller hangs up: the node is free again for the next one.
  close(first.fd);
  first.fd = -1;
  ASSERT_TRUE(log.Until("Node 1: the call has ended.")) << log.got;
  Peer third;
  Call(third);
  ASSERT_TRUE(log.Until("Node 1: Demo Caller 3 calls")) << log.got;
  ASSERT_TRUE(third.Until("Hit Return")) << third.got;

  // Stopping the node hangs up on the calls still on and ends every door.
  kill(node, SIGINT);
  EXPECT_TRUE(log.Until("Demo node stopped.")) << log.got;
  EXPECT_TRUE(ExitedCleanly(WaitChild(node)));
  node = -1;
  second.Until("\x01never\x02", 0, 5);  // the door's goodbye, then the end
  third.Until("\x01never\x02", 0, 5);
  pollfd ends[2] = {{second.fd, POLLIN, 0}, {third.fd, POLLIN, 0}};
  ASSERT_EQ(poll(ends, 2, 0), 2);
  char c;
  EXPECT_EQ(read(second.fd, &c, 1), 0);
  EXPECT_EQ(read(third.fd, &c, 1), 0);
}

}  // namespace
}  // namespace kz
