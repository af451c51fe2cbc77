#include "door/platform/socket_line.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>
#include <thread>

namespace kz {
namespace {

const std::string IAC = "\xff", WILL = "\xfb", WONT = "\xfc", DO = "\xfd";
const std::string ECHO_ = "\x01", SGA = "\x03", TTYPE = "\x18";
const std::string OFFER = IAC + WILL + ECHO_ + IAC + WILL + SGA;

// A connected pair: `door` is the descriptor the board hands the door,
// `caller` the far end, as a telnet client holds it.
struct SocketPair {
  int door = -1, caller = -1;
  SocketPair() {
    int sv[2];
    if (socketpair(AF_UNIX, SOCK_STREAM, 0, sv) == 0) {
      door = sv[0];
      caller = sv[1];
    }
  }
  ~SocketPair() {
    if (door >= 0) close(door);
    if (caller >= 0) close(caller);
  }
  void CallerSends(const std::string& bytes) {
    ASSERT_EQ(write(caller, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  // Everything that reached the caller's end until it has been quiet a moment.
  std::string CallerReceives() {
    std::string got;
    char buf[4096];
    pollfd p{caller, POLLIN, 0};
    while (poll(&p, 1, 50) > 0) {
      ssize_t n = read(caller, buf, sizeof buf);
      if (n <= 0) break;
      got.append(buf, static_cast<size_t>(n));
    }
    return got;
  }
  void CallerHangsUp() {
    close(caller);
    caller = -1;
  }
};

std::string ReadAllWaiting(Line& line) {
  std::string got;
  while (line.DataWaiting()) got += static_cast<char>(line.ReadChar());
  return got;
}

TEST(SocketLineTest, OpenOffersEchoAndSuppressGoAheadAndAnswersLikeAFossil) {
  SocketPair s;
  SocketLine line(s.door);
  EXPECT_EQ(line.Open(LineRequest{}), 6484);
  EXPECT_EQ(s.CallerReceives(), OFFER);
  EXPECT_FALSE(line.CarrierLost());
  EXPECT_EQ(line.WaitFd(), s.door);
}

TEST(SocketLineTest, OpenOnWhatIsNotAnOpenSocketFindsNoConnection) {
  int p[2];
  ASSERT_EQ(pipe(p), 0);
  SocketLine onPipe(p[1]);
  EXPECT_EQ(onPipe.Open(LineRequest{}), 0);
  close(p[0]);
  close(p[1]);
  SocketLine closed(p[1]);  // no longer open
  EXPECT_EQ(closed.Open(LineRequest{}), 0);
  EXPECT_FALSE(closed.CarrierLost());
  closed.Send("x");  // harmless
  EXPECT_EQ(closed.ReadChar(), -1);
}

TEST(SocketLineTest, InputLosesTelnetAndLineEndsAndAnswersTheProtocol) {
  SocketPair s;
  SocketLine line(s.door);
  line.Open(LineRequest{});
  s.CallerReceives();
  // The client agrees to both offers, asks for a terminal type the door
  // will not send, types T, Enter (CR LF), a 255 as IAC IAC, and Enter as
  // CR NUL.
  s.CallerSends(IAC + DO + ECHO_ + IAC + DO + SGA + IAC + DO + TTYPE + "T\r\n" + IAC + IAC + "\r" +
                std::string(1, '\0'));
  EXPECT_EQ(ReadAllWaiting(line), "T\r\xff\r");
  EXPECT_EQ(s.CallerReceives(), IAC + WONT + TTYPE);
  EXPECT_FALSE(line.Buffered());
}

TEST(SocketLineTest, ProtocolBytesAloneAreNoInput) {
  SocketPair s;
  SocketLine line(s.door);
  line.Open(LineRequest{});
  s.CallerSends(IAC + DO + ECHO_);
  EXPECT_FALSE(line.DataWaiting());
  EXPECT_EQ(line.ReadChar(), -1);
  EXPECT_FALSE(line.CarrierLost());
}

TEST(SocketLineTest, SendDoublesByte255) {
  SocketPair s;
  SocketLine line(s.door);
  line.Open(LineRequest{});
  s.CallerReceives();
  line.Send(
      std::string("a\xff"
                  "b",
                  3));
  EXPECT_EQ(s.CallerReceives(), "a" + IAC + IAC + "b");
}

// The socket takes only so much at a time; a screen far larger than that
// must arrive whole and in order while the caller reads slowly.
TEST(SocketLineTest, SendKeepsEveryByteWhenTheSocketIsFull) {
  SocketPair s;
  int small = 4096;
  setsockopt(s.door, SOL_SOCKET, SO_SNDBUF, &small, sizeof small);
  SocketLine line(s.door);
  line.Open(LineRequest{});
  std::string screen;
  for (int i = 0; i < 300000; ++i) screen += static_cast<char>('A' + i % 26);
  std::string got;
  std::thread reader([&] {
    char buf[1000];
    while (got.size() < OFFER.size() + screen.size()) {
      ssize_t n = read(s.caller, buf, sizeof buf);
      if (n <= 0) break;
      got.append(buf, static_cast<size_t>(n));
    }
  });
  line.Send(screen);
  reader.join();
  EXPECT_FALSE(line.CarrierLost());
  ASSERT_EQ(got.size(), OFFER.size() + screen.size());
  EXPECT_TRUE(got == OFFER + screen);
}

// A caller who types far ahead of the door: the line holds a little and
// leaves the rest in the socket, losing nothing.
TEST(SocketLineTest, InputFarAheadOfTheDoorArrivesWholeAndInOrder) {
  SocketPair s;
  SocketLine line(s.door);
  line.Open(LineRequest{});
  std::string typed;
  for (int i = 0; i < 3 * static_cast<int>(SocketLine::kMaxBuffered) + 7; ++i)
    typed += static_cast<char>('a' + i % 26);
  s.CallerSends(typed);
  EXPECT_TRUE(line.DataWaiting());
  EXPECT_FALSE(line.CarrierLost());
  EXPECT_EQ(ReadAllWaiting(line), typed);
}

TEST(SocketLineTest, CallerClosingIsLossOfCarrier) {
  SocketPair s;
  SocketLine line(s.door);
  line.Open(LineRequest{});
  s.CallerHangsUp();
  EXPECT_TRUE(line.CarrierLost());
  EXPECT_FALSE(line.DataWaiting());
  line.Send("nobody hears this");  // returns at once, no SIGPIPE
  EXPECT_TRUE(line.CarrierLost());
}

TEST(SocketLineTest, SendToAClosedConnectionIsLossOfCarrier) {
  SocketPair s;
  SocketLine line(s.door);
  line.Open(LineRequest{});
  shutdown(s.caller, SHUT_RD);  // the far end takes nothing more
  s.CallerHangsUp();
  line.Send("first");
  line.Send("second");
  EXPECT_TRUE(line.CarrierLost());
}

TEST(SocketLineTest, PurgeDiscardsWhatWasReceivedButNotRead) {
  SocketPair s;
  SocketLine line(s.door);
  line.Open(LineRequest{});
  s.CallerSends("abc");
  ASSERT_TRUE(line.DataWaiting());  // now in the line's buffer
  s.CallerSends("def");             // still in the socket
  line.PurgeInput();
  EXPECT_FALSE(line.DataWaiting());
  s.CallerSends("g");
  EXPECT_EQ(ReadAllWaiting(line), "g");
}

// The descriptor's open file is the board's too: the door never makes it
// nonblocking, and Close leaves it open and as it was found.
TEST(SocketLineTest, CloseGivesTheDescriptorBackUnchanged) {
  SocketPair s;
  int statusBefore = fcntl(s.door, F_GETFL);
  {
    SocketLine line(s.door);
    line.Open(LineRequest{});
    EXPECT_EQ(fcntl(s.door, F_GETFL), statusBefore);
    EXPECT_TRUE(fcntl(s.door, F_GETFD) & FD_CLOEXEC);  // no shell inherits it
    line.Send("bye");
    line.Close();
    line.Close();
    EXPECT_EQ(fcntl(s.door, F_GETFD) & FD_CLOEXEC, 0);
    EXPECT_EQ(line.WaitFd(), -1);
    EXPECT_FALSE(line.CarrierLost());
  }
  EXPECT_EQ(fcntl(s.door, F_GETFL), statusBefore);
  EXPECT_EQ(s.CallerReceives(), OFFER + "bye");
}

}  // namespace
}  // namespace kz
