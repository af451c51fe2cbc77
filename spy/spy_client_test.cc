#include "spy/spy_client.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "common/test_dir.h"
#include "door/call/sysop_console.h"
#include "door/call/test_call.h"
#include "door/platform/spy_server.h"

namespace kz {
namespace {

// The sysop's terminal as far as kz-spy uses it: cursor moves, the PC
// colours as DrawScreen selects them, clearing, one byte a cell.
struct TerminalModel {
  LocalScreen::Cell cells[LocalScreen::kRows][LocalScreen::kCols];
  int row = 1, col = 1, fg = 7, bg = 0;
  bool cursorVisible = true;

  void Play(const std::string& s) {
    static const int kAnsiToPc[8] = {0, 4, 2, 6, 1, 5, 3, 7};
    for (size_t i = 0; i < s.size(); ++i) {
      unsigned char c = static_cast<unsigned char>(s[i]);
      if (c != 27) {
        ASSERT_GE(c, 32) << "a control byte reached the terminal at " << i;
        cells[row - 1][col - 1] = {c, static_cast<unsigned char>(fg),
                                   static_cast<unsigned char>(bg)};
        if (col < LocalScreen::kCols) ++col;
        continue;
      }
      ASSERT_EQ(s[i + 1], '[');
      size_t end = s.find_first_of("HmJhl", i + 2);
      std::string params = s.substr(i + 2, end - i - 2);
      char final = s[end];
      i = end;
      if (params == "?25") {
        cursorVisible = final == 'h';
        continue;
      }
      std::vector<int> n;
      for (size_t p = 0; p <= params.size();) {
        size_t q = params.find(';', p);
        if (q == std::string::npos) q = params.size();
        n.push_back(std::atoi(params.substr(p, q - p).c_str()));
        p = q + 1;
      }
      if (final == 'H') {
        row = n[0];
        col = n[1];
      } else if (final == 'J') {
        for (auto& r : cells)
          for (auto& cell : r) cell = {' ', 7, 0};
      } else if (final == 'm') {
        for (int v : n) {
          if (v == 0) fg = 7, bg = 0;
          if (v == 5) fg |= 16;
          if (v >= 30 && v <= 37) fg = (fg & 16) | kAnsiToPc[v - 30];
          if (v >= 90 && v <= 97) fg = (fg & 16) | 8 | kAnsiToPc[v - 90];
          if (v >= 40 && v <= 47) bg = kAnsiToPc[v - 40];
        }
      }
    }
  }
};

void ExpectShows(const TerminalModel& t, const LocalScreen& s) {
  for (int r = 1; r <= LocalScreen::kRows; ++r)
    for (int c = 1; c <= LocalScreen::kCols; ++c)
      ASSERT_EQ(t.cells[r - 1][c - 1], s.At(r, c)) << "row " << r << " column " << c;
  EXPECT_EQ(t.row, s.CursorRow());
  EXPECT_EQ(t.col, s.CursorCol());
  EXPECT_EQ(t.cursorVisible, s.CursorVisible());
}

spy::ScreenImage Image(const LocalScreen& s) {
  spy::ScreenImage image;
  EXPECT_TRUE(spy::ReadScreenPayload(spy::ScreenPayload(s), image));
  return image;
}

// The next message from the door, waiting up to a second for it.
bool Receive(int fd, spy::MessageReader& reader, char& type, std::string& payload) {
  char buf[8192];
  while (!reader.Next(type, payload)) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, 1000) <= 0) return false;
    ssize_t n = read(fd, buf, sizeof buf);
    if (n <= 0) return false;
    reader.Feed(std::string_view(buf, static_cast<size_t>(n)));
  }
  return true;
}

void SendAll(int fd, const std::string& s) {
  ASSERT_EQ(send(fd, s.data(), s.size(), MSG_NOSIGNAL), static_cast<ssize_t>(s.size()));
}

TEST(DrawScreenTest, TheSysopsTerminalShowsTheDoorsScreenWholeAndByChanges) {
  TestCall call;
  LocalScreen& s = call.door.console.Screen();
  call.door.console.DrawStatusRows(call.door.call, 59);  // the rows of a call's first minute
  s.Locate(3, 10);
  s.SetColour(12, 1);
  s.Write("PICK YOUR TEAMS \xC9\xCD\xBB");
  s.SetColour(14 + 16, 0);
  s.Write(" blinking");
  TerminalModel term;
  spy::ScreenImage first = Image(s);
  term.Play(DrawScreen(first, nullptr, false));
  ExpectShows(term, s);

  s.Locate(10, 1);
  s.SetColour(15, 4);
  s.Write("Sysop CHAT active...");
  s.ShowCursor(false);
  spy::ScreenImage second = Image(s);
  std::string change = DrawScreen(second, &first, false);
  EXPECT_LT(change.size(), 200u);  // only the changed cells
  term.Play(change);
  ExpectShows(term, s);
}

// The caller can put any byte on the door's screen; none may act on the
// sysop's terminal as a control.
TEST(DrawScreenTest, NoCellByteReachesTheTerminalAsAControl) {
  LocalScreen s;
  spy::ScreenImage image = Image(s);
  for (int c = 0; c < 256; ++c) image.cells[c / 80][c % 80].ch = static_cast<unsigned char>(c);
  for (bool utf8 : {false, true}) {
    std::string out = DrawScreen(image, nullptr, utf8);
    for (size_t i = 0; i < out.size(); ++i) {
      unsigned char c = static_cast<unsigned char>(out[i]);
      if (c == 27) {
        ASSERT_EQ(out[i + 1], '[') << "utf8 " << utf8;
        i = out.find_first_of("HmJhl", i + 2);
        continue;
      }
      EXPECT_TRUE(c >= 32 && c != 127) << "byte " << int(c) << " utf8 " << utf8;
      if (!utf8) {
        EXPECT_FALSE(c >= 128 && c <= 159) << "byte " << int(c);
      }
    }
  }
  std::string utf8 = DrawScreen(image, nullptr, true);
  EXPECT_NE(utf8.find("\xE2\x95\x94"), std::string::npos);  // 201 as a box corner
  EXPECT_NE(utf8.find("\xE2\x99\xA5"), std::string::npos);  // 3 as a heart
}

class SpyCallTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server.Open());
    server.SetInfo("JOHN SMITH, node 1");
  }
  TestDir dir;
  SpyServer server;
  TestCall call;
  LocalScreen& screen = call.door.console.Screen();  // the screen the spy is served
};

TEST_F(SpyCallTest, TheSpySeesTheCallsScreenAndItsKeysReachTheDoor) {
  int fd = ConnectToCall(dir.path(), getpid());
  ASSERT_GE(fd, 0);
  call.door.console.DrawStatusRows(call.door.call, 59);  // the rows of a call's first minute
  screen.Locate(2, 5);
  screen.Write("Enter your picks");
  server.Serve(screen);

  spy::MessageReader reader(0xFFFF);
  char type;
  std::string payload;
  ASSERT_TRUE(Receive(fd, reader, type, payload));
  EXPECT_EQ(type, spy::kInfo);
  EXPECT_EQ(payload, "JOHN SMITH, node 1");
  ASSERT_TRUE(Receive(fd, reader, type, payload));
  ASSERT_EQ(type, spy::kScreen);
  spy::ScreenImage image;
  ASSERT_TRUE(spy::ReadScreenPayload(payload, image));
  TerminalModel term;
  term.Play(DrawScreen(image, nullptr, false));
  ExpectShows(term, screen);

  // An unchanged screen is not sent again; a changed one is.
  server.Serve(screen);
  screen.Write(".");
  server.Serve(screen);
  ASSERT_TRUE(Receive(fd, reader, type, payload));
  ASSERT_TRUE(spy::ReadScreenPayload(payload, image));
  EXPECT_EQ(image.cells[1][20].ch, '.');

  // A key code the door does not know is dropped; the others arrive in order.
  SendAll(fd,
          KeyMessage(Key::F10) + KeyMessage(static_cast<Key>(0x1234)) + KeyMessage(CharKey('Y')));
  Key k = Key::None;
  for (int i = 0; i < 100 && k == Key::None; ++i) {
    usleep(2000);
    server.Serve(screen);
    k = server.ReadKey();
  }
  EXPECT_EQ(k, Key::F10);
  EXPECT_TRUE(server.KeyFromSpy());
  EXPECT_EQ(server.ReadKey(), CharKey('Y'));
  EXPECT_EQ(server.ReadKey(), Key::None);
  close(fd);
}

// What the sysop's F10 does in the door, pressed on the spy's terminal: the
// key goes through the spy socket and the door returns the caller to the
// board.
TEST_F(SpyCallTest, F10FromTheSpyReturnsTheCallerToTheBoard) {
  int fd = ConnectToCall(dir.path(), getpid());
  ASSERT_GE(fd, 0);
  SendAll(fd, KeyMessage(Key::F10));
  Key k = Key::None;
  for (int i = 0; i < 100 && k == Key::None; ++i) {
    usleep(2000);
    server.Serve(screen);
    k = server.ReadKey();
  }
  ASSERT_EQ(k, Key::F10);
  call.host.SysopPresses(k);
  call.host.KeepCarrier();
  bool ended = call.Run([](Door& d) { d.Out.AskAsTyped("Your choice? "); });
  EXPECT_TRUE(ended);
  const std::string sent = call.host.Sent();
  EXPECT_NE(sent.find("Sysop has requested that you return to "), std::string::npos);
  EXPECT_NE(sent.find("THE DEN"), std::string::npos);
  EXPECT_NE(sent.find("\xAE Closing the Door and Returning to BBS -- Please Wait \xAF"),
            std::string::npos);
  close(fd);
}

// Alt+D pressed on the spy's terminal: the shell runs there while the door
// waits; what was typed meanwhile was the shell's, not the door's.
TEST_F(SpyCallTest, TheShellRunsOnTheSpySideWhileTheDoorWaits) {
  int fd = ConnectToCall(dir.path(), getpid());
  ASSERT_GE(fd, 0);
  SendAll(fd, KeyMessage(Key::AltD) + KeyMessage(CharKey('x')));
  Key k = Key::None;
  for (int i = 0; i < 100 && k == Key::None; ++i) {
    usleep(2000);
    server.Serve(screen);
    k = server.ReadKey();
  }
  ASSERT_EQ(k, Key::AltD);
  std::vector<char> seen;
  std::thread spy([&] {
    spy::MessageReader reader(0xFFFF);
    char type;
    std::string payload;
    while (Receive(fd, reader, type, payload)) {
      seen.push_back(type);
      if (type == spy::kShell) {
        SendAll(fd, spy::Message(spy::kShellDone, ""));
        return;
      }
    }
  });
  EXPECT_TRUE(server.RunShell(screen, [] { return false; }));
  spy.join();
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.back(), spy::kShell);
  EXPECT_EQ(server.ReadKey(), Key::None);  // the 'x' went to the shell
  close(fd);
}

// Without a spy that pressed it, the shell key is the console's.
TEST_F(SpyCallTest, NoSpyNoShellOnTheSpySide) {
  EXPECT_FALSE(server.RunShell(screen, [] { return false; }));
}

TEST_F(SpyCallTest, ListFindsRunningCallsAndSkipsOnesLeftByADeadDoor) {
  // A socket a killed door left behind: bound once, nobody listening.
  std::string stale = spy::SocketName(999999);
  int s = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  std::strcpy(addr.sun_path, stale.c_str());
  ASSERT_EQ(bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  close(s);
  dir.Write("KZ-SPY-12x.SOCK", "not a call");

  std::vector<SpyCall> calls = ListCalls(dir.path());  // the door is busy: no info
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].pid, static_cast<long>(getpid()));

  server.Close();
  EXPECT_TRUE(ListCalls(dir.path()).empty());
  EXPECT_FALSE(std::filesystem::exists(server.Name()));
}

TEST_F(SpyCallTest, OnlyTheDoorsOwnUserCanOpenTheSocket) {
  struct stat st;
  ASSERT_EQ(stat(server.Name().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  if (geteuid() != 0) GTEST_SKIP() << "needs root to become a second user";
  chmod(dir.path().c_str(), 0755);  // the directory lets everyone in; the socket must not
  pid_t child = fork();
  if (child == 0) {
    if (setgid(65534) != 0 || setuid(65534) != 0) _exit(2);
    int fd = ConnectToCall(dir.path(), getppid());
    _exit(fd < 0 && errno == EACCES ? 0 : 1);
  }
  int status = -1;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
}  // namespace kz
