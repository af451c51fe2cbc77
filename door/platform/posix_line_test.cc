#include "door/platform/posix_line.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <pty.h>
#include <sys/socket.h>
#include <unistd.h>

#include <memory>
#include <string>

#include "common/calendar.h"
#include "common/errors.h"
#include "common/test_dir.h"
#include "door/platform/signals.h"
#include "door/platform/socket_line.h"

namespace kz {
namespace {

LineRequest Fossil() {
  LineRequest r;
  r.kind = LineRequest::kFossil;
  r.port = 1;
  return r;
}

TEST(FdLineTest, SocketHandedOverByTheBoard) {
  InstallEndSignals();  // a send to a closed socket must not kill the door
  int sv[2];
  ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, sv), 0);
  FdLine line(sv[0], sv[0], true);
  EXPECT_EQ(line.Open(Fossil()), 6484);
  line.Send("HELLO\r\n");
  char buf[16] = {};
  EXPECT_EQ(read(sv[1], buf, sizeof buf), 7);
  EXPECT_STREQ(buf, "HELLO\r\n");
  EXPECT_FALSE(line.DataWaiting());
  ASSERT_EQ(write(sv[1], "ab\xff", 3), 3);
  EXPECT_TRUE(line.DataWaiting());
  EXPECT_EQ(line.ReadChar(), 'a');
  line.PurgeInput();
  EXPECT_FALSE(line.DataWaiting());
  EXPECT_FALSE(line.CarrierLost());
  close(sv[1]);
  EXPECT_TRUE(line.CarrierLost());
  line.Send("gone");  // no SIGPIPE, no error
  EXPECT_TRUE(line.CarrierLost());
  line.Close();
  line.Close();
}

TEST(FdLineTest, PipeEndOfInputIsCarrierLoss) {
  int in[2], out[2];
  ASSERT_EQ(pipe(in), 0);
  ASSERT_EQ(pipe(out), 0);
  FdLine line(in[0], out[1], true);
  EXPECT_EQ(line.Open(Fossil()), 6484);
  ASSERT_EQ(write(in[1], "Z", 1), 1);
  close(in[1]);
  // The byte sent before the end is still the caller's.
  EXPECT_EQ(line.ReadChar(), 'Z');
  EXPECT_TRUE(line.CarrierLost());
  close(out[0]);
}

TEST(FdLineTest, ClosedDescriptorsAreNoConnection) {
  int fd = open("/dev/null", O_RDONLY);
  close(fd);
  FdLine line(fd, fd, false);
  EXPECT_EQ(line.Open(Fossil()), 0);
}

TEST(FdLineTest, TerminalPutInRawModeAndRestored) {
  int master, slave;
  ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
  termios before;
  tcgetattr(slave, &before);
  ASSERT_TRUE(before.c_lflag & ECHO);
  {
    FdLine line(slave, slave, false);
    EXPECT_EQ(line.Open(Fossil()), 6484);
    termios raw;
    tcgetattr(slave, &raw);
    EXPECT_FALSE(raw.c_lflag & (ECHO | ICANON | ISIG));
    EXPECT_FALSE(raw.c_iflag & ICRNL);
    EXPECT_FALSE(raw.c_oflag & OPOST);
    ASSERT_EQ(write(master, "\r", 1), 1);
    usleep(20000);
    EXPECT_EQ(line.ReadChar(), '\r');  // no CR to LF mapping
    line.Close();
  }
  termios after;
  tcgetattr(slave, &after);
  EXPECT_EQ(after.c_lflag, before.c_lflag);
  EXPECT_EQ(after.c_iflag, before.c_iflag);
  // The other end going away is a hang-up.
  FdLine line(slave, slave, true);
  line.Open(Fossil());
  close(master);
  EXPECT_TRUE(line.CarrierLost());
}

TEST(FdLineTest, ComPortDevice) {
  TestDir dir;
  EXPECT_EQ(ComPortDevice(1), "/dev/ttyS0");
  EXPECT_EQ(ComPortDevice(4), "/dev/ttyS3");
  // The pool's link wins, also when its device is gone.
  ASSERT_EQ(symlink("/dev/kz-no-such-ttyUSB7", "COM1"), 0);
  ASSERT_EQ(symlink("/dev/null", "com2"), 0);
  EXPECT_EQ(ComPortDevice(1), "COM1");
  EXPECT_EQ(ComPortDevice(2), "com2");
  LineRequest r;
  r.kind = LineRequest::kUart;
  r.port = 1;
  try {
    MakePosixLine(r)->Open(r);
    FAIL() << "opened a port through a dangling link";
  } catch (const RunTimeError& e) {
    EXPECT_EQ(e.code, kCommIoError);
    EXPECT_EQ(
        std::string(e.what()),
        "COM port device COM1 (a link to /dev/kz-no-such-ttyUSB7): No such file or directory");
  }
}

TEST(UartLineTest, DeviceThatCannotBeOpenedIsACommError) {
  LineRequest r;
  r.kind = LineRequest::kUart;
  r.port = 9;  // no /dev/ttyS8 here, and no COM9 file
  auto line = MakePosixLine(r);
  if (access("/dev/ttyS8", F_OK) == 0) GTEST_SKIP();
  try {
    line->Open(r);
    FAIL();
  } catch (const RunTimeError& e) {
    EXPECT_EQ(e.code, 57);
  }
}

TEST(UartLineTest, ComFileLinkedToADevice) {
  // A pseudo-terminal stands for the modem: it cannot report DCD, so it has
  // carrier until it hangs up.
  int master, slave;
  ASSERT_EQ(openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
  char name[64];
  ASSERT_EQ(ttyname_r(slave, name, sizeof name), 0);
  char dir[] = "/tmp/kz-uart-XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  std::string link = std::string(dir) + "/COM2";
  ASSERT_EQ(symlink(name, link.c_str()), 0);
  char old[4096];
  ASSERT_NE(getcwd(old, sizeof old), nullptr);
  ASSERT_EQ(chdir(dir), 0);
  LineRequest r;
  r.kind = LineRequest::kUart;
  r.port = 2;
  r.speed = 19200;
  auto line = MakePosixLine(r);
  EXPECT_EQ(line->Open(r), 0);
  EXPECT_FALSE(line->CarrierLost());
  line->Send("OK");
  char buf[4] = {};
  usleep(20000);
  EXPECT_EQ(read(master, buf, sizeof buf), 2);
  close(master);
  close(slave);
  EXPECT_TRUE(line->CarrierLost());
  line->Close();
  ASSERT_EQ(chdir(old), 0);
  unlink(link.c_str());
  rmdir(dir);
}

// A connected pair of sockets: the door's end and the caller's.
bool SocketPair(int& doorEnd, int& callerEnd) {
  int sv[2];
  if (socketpair(AF_UNIX, SOCK_STREAM, 0, sv) != 0) return false;
  doorEnd = sv[0], callerEnd = sv[1];
  return true;
}

// A caller who never reads, on each kind of descriptor a call runs on (a
// pipe, a pseudo-terminal, a socket handed over as standard output, the
// socket of a DOOR32.SYS): a send waits out its send wait and no longer,
// the carrier counts as still there, and once the wait is used up a send is
// tried once without waiting. The descriptors handed over keep their flags.
TEST(SendWaitTest, ACallerWhoNeverReadsKeepsNoSendPastItsWait) {
  InstallEndSignals();
  alarm(20);  // a send that blocks for good fails the test instead of hanging it
  struct Kind {
    const char* name;
    bool (*make)(int& doorEnd, int& callerEnd);
    bool telnet;
  } kinds[] = {
      {"pipe",
       [](int& d, int& c) {
         int p[2];
         if (pipe(p) != 0) return false;
         c = p[0], d = p[1];
         return true;
       },
       false},
      {"pseudo-terminal",
       [](int& d, int& c) { return openpty(&c, &d, nullptr, nullptr, nullptr) == 0; }, false},
      {"socket on standard output", SocketPair, false},
      {"DOOR32.SYS socket", SocketPair, true},
  };
  for (const Kind& k : kinds) {
    SCOPED_TRACE(k.name);
    int doorEnd = -1, callerEnd = -1;
    ASSERT_TRUE(k.make(doorEnd, callerEnd));
    int flags = fcntl(doorEnd, F_GETFL);
    std::unique_ptr<Line> line;
    if (k.telnet) {
      line = MakeSocketLine(doorEnd);
    } else {
      line = std::make_unique<FdLine>(doorEnd, doorEnd, false);
    }
    line->Open(Fossil());
    std::string screenful(4096, 'x');
    double start = SteadySeconds(), end = start + 0.5;  // the call's end, as the door sets it
    for (int i = 0; i < 1024; ++i) {                    // 4 MB: far more than fits
      line->SetSendWait(end - SteadySeconds());
      line->Send(screenful);
    }
    double waited = SteadySeconds() - start;
    EXPECT_GE(waited, 0.45);
    EXPECT_LT(waited, 1.5);
    EXPECT_FALSE(line->CarrierLost());
    line->SetSendWait(0);
    start = SteadySeconds();
    line->Send("TIME LIMIT EXCEEDED!");
    line->Close();
    EXPECT_LT(SteadySeconds() - start, 0.2);
    EXPECT_EQ(fcntl(doorEnd, F_GETFL), flags);
    close(doorEnd);
    close(callerEnd);
  }
  alarm(0);
}

}  // namespace
}  // namespace kz
