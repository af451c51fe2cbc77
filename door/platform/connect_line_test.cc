/*
 * Checks which target texts are accepted and how an opened line behaves against a real listening
 * socket on loopback. The line tests play the board themselves in one thread: they listen, open
 * the line, accept, then pass bytes each way and close. Polls with time limits stand between the
 * two ends, since bytes and the close take time to arrive.
 */
#include "door/platform/connect_line.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>

#include "common/errors.h"
#include "common/test_listener.h"

namespace kz {
namespace {

TEST(ConnectTarget, OnlyLoopbackAddressesAndRealPorts) {
  struct Case {
    const char* text;
    bool ok;
    const char* host;
    int port;
  } cases[] = {
      {"127.0.0.1:4000", true, "127.0.0.1", 4000},
      {"127.8.9.10:1", true, "127.8.9.10", 1},
      {"[::1]:65535", true, "::1", 65535},
      {"::1:23", true, "::1", 23},
      {"10.0.0.1:4000", false, "", 0},
      {"0.0.0.0:4000", false, "", 0},
      {"192.168.1.1:4000", false, "", 0},
      {"localhost:4000", false, "", 0},  // a name may resolve anywhere
      {"127.1:4000", false, "", 0},
      {"[::2]:4000", false, "", 0},
      {"[::ffff:8.8.8.8]:4000", false, "", 0},
      {"127.0.0.1", false, "", 0},
      {"127.0.0.1:0", false, "", 0},
      {"127.0.0.1:65536", false, "", 0},
      {"127.0.0.1:40a", false, "", 0},
      {"127.0.0.1:+40", false, "", 0},
      {"", false, "", 0},
  };
  for (const Case& c : cases) {
    auto t = ParseConnectTarget(c.text);
    ASSERT_EQ(t.has_value(), c.ok) << c.text;
    // The assertion above has settled that a refusal was expected here.
    if (!t) continue;
    EXPECT_EQ(t->host, c.host) << c.text;
    EXPECT_EQ(t->port, c.port) << c.text;
  }
}

// The board's side: a listening socket on 127.0.0.1, and its address.
struct Board {
  LoopbackListener socket;
  std::string Target() const { return "127.0.0.1:" + std::to_string(socket.port); }
};

// Collects bytes until none arrive for 100 ms or the other end closes, so text split over several
// reads still comes back whole.
std::string Received(int fd) {
  std::string got;
  char buf[256];
  pollfd p{fd, POLLIN, 0};
  while (poll(&p, 1, 100) > 0) {
    ssize_t n = read(fd, buf, sizeof buf);
    if (n <= 0) break;
    got.append(buf, static_cast<size_t>(n));
  }
  return got;
}

// The connection carries bytes raw both ways (no telnet: a byte 255 is
// one byte), and the board closing it is the caller's hang-up.
TEST(ConnectLine, RawBytesBothWaysAndTheBoardsCloseIsAHangUp) {
  Board board;
  LineRequest r;
  r.kind = LineRequest::kConnect;
  r.connectTo = board.Target();
  auto line = MakeConnectLine(r);
  EXPECT_EQ(line->Open(r), kFossilSignature);
  // Open has already returned: the kernel completes the connection from the listening queue, so
  // accept can follow in the same thread.
  int caller = accept(board.socket.fd, nullptr, nullptr);
  ASSERT_GE(caller, 0);
  line->Send("\xff\xfb\x01 hello\r\n");
  EXPECT_EQ(Received(caller), "\xff\xfb\x01 hello\r\n");
  // Four bytes: 255, 253, 1 and "y", which is no hex digit and so ends the escape.
  ASSERT_EQ(write(caller, "\xff\xfd\x01y", 4), 4);
  pollfd p{line->WaitFd(), POLLIN, 0};
  ASSERT_EQ(poll(&p, 1, 1000), 1);
  std::string got;
  while (line->DataWaiting()) got += static_cast<char>(line->ReadChar());
  EXPECT_EQ(got, "\xff\xfd\x01y");
  EXPECT_FALSE(line->CarrierLost());
  close(caller);
  // Waits up to a second for the close to reach the line's end, then has the line look at its
  // input before CarrierLost is asked.
  poll(&p, 1, 1000);
  line->DataWaiting();
  EXPECT_TRUE(line->CarrierLost());
  line->Close();
}

TEST(ConnectLine, NoBoardListeningIsACommErrorNamingTheAddress) {
  std::string target;
  {
    Board gone;
    target = gone.Target();
  }  // closed: nothing listens there now
  LineRequest r;
  r.kind = LineRequest::kConnect;
  r.connectTo = target;
  try {
    MakeConnectLine(r)->Open(r);
    // Reached just when Open did not throw.
    FAIL();
  } catch (const RunTimeError& e) {
    EXPECT_EQ(e.code, kCommIoError);
    EXPECT_EQ(std::string(e.what()),
              "cannot connect to the board at " + target + ": Connection refused");
  }
}

}  // namespace
}  // namespace kz
