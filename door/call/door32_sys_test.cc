/*
 * Checks the DOOR32.SYS reader at three levels: parsing alone, on sample files and built line
 * lists; the choice of connection, against real descriptors; and a whole TestCall that takes the
 * file through TakeDropFile. Door32 builds a good file with fixed values in the lines a test does
 * not vary, so a case can spoil one field at a time. Run returns true when its body ended the
 * call, which tells a refused file from an accepted one.
 */
#include "door/call/door32_sys.h"

#include <fcntl.h>
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <unistd.h>
#include <algorithm>

#include <filesystem>
#include <string>
#include <vector>

#include "common/files.h"
#include "common/test_dir.h"
#include "door/call/test_call.h"
#include "door/platform/line.h"

namespace kz {
namespace {

std::string RealFile(const std::string& name) {
  // Built from this source file's own path, two directories up, so the samples are found within
  // the source tree.
  return (std::filesystem::path(__FILE__).parent_path() / "../../testdata/dropfiles" / name)
      .string();
}

// An 11-line DOOR32.SYS with the given lines 1, 2, 6, 9 and 10.
std::vector<std::string> Door32(const std::string& type, const std::string& handle,
                                const std::string& name, const std::string& minutes,
                                const std::string& emulation) {
  return {type, handle, "38400", "Test BBS", "4", name, "alias", "20", minutes, emulation, "1"};
}

TEST(Door32SysTest, RealBoardFiles) {
  struct Want {
    const char* file;
    const char* name;
  };
  for (Want w : {Want{"door32-enigma-node1.sys", "Mary Ann Jones"},
                 Want{"door32-enigma-node2.sys", "Pat O'Brien"},
                 Want{"door32-enigma-node3.sys", "Li Wei Chen"}}) {
    Door32Read r = ParseDoor32Sys(ReadLines(RealFile(w.file)));
    ASSERT_TRUE(r.problem.empty()) << w.file;
    EXPECT_EQ(r.sys.commType, 2) << w.file;
    EXPECT_EQ(r.sys.handle, -1) << w.file;
    EXPECT_EQ(r.sys.dteRate, 115200) << w.file;
    EXPECT_EQ(r.sys.callerName, w.name) << w.file;
    EXPECT_EQ(r.sys.minutesAllowed, 60) << w.file;  // 546: the 100-or-more rule
    EXPECT_EQ(r.sys.terminal, TerminalType::kAnsi) << w.file;
    // Type 2 with handle -1: the board runs the door on stdio.
    EXPECT_EQ(ChooseDoor32Line(r.sys), Door32Line::kStdio) << w.file;
  }
}

TEST(Door32SysTest, FieldsAsBoardsWriteThem) {
  struct Case {
    std::vector<std::string> lines;
    int type, handle, minutes;
    const char* name;
    TerminalType terminal;
  };
  // Blanks around the type, handle and emulation are trimmed, while the name keeps its trailing
  // one ("Ann "). Minutes that are no number read as 0 and negative ones stay negative. An empty
  // emulation counts as ANSI, since only "0" is plain.
  const std::vector<Case> cases = {
      {Door32("0", "0", "Local Sysop", "45", "0"), 0, 0, 45, "Local Sysop", TerminalType::kPlain},
      {Door32(" 2 ", " 7 ", "Ann ", "99", " 0 "), 2, 7, 99, "Ann ", TerminalType::kPlain},
      {Door32("1", "3", "Bo", "100", "2"), 1, 3, 60, "Bo", TerminalType::kAnsi},
      {Door32("2", "-1", "Cy", "99.5", "3"), 2, -1, 60, "Cy",
       TerminalType::kAnsi},  // rounds to 100
      {Door32("2", "-1", "Di", "98.5", "4"), 2, -1, 98, "Di", TerminalType::kAnsi},  // half to even
      {Door32("2", "-1", "Ed", "lots", ""), 2, -1, 0, "Ed", TerminalType::kAnsi},
      {Door32("2", "-1", "Fa", "-3", "1"), 2, -1, -3, "Fa", TerminalType::kAnsi},
  };
  for (const Case& c : cases) {
    Door32Read r = ParseDoor32Sys(c.lines);
    ASSERT_TRUE(r.problem.empty()) << c.name;
    EXPECT_EQ(r.sys.commType, c.type) << c.name;
    EXPECT_EQ(r.sys.handle, c.handle) << c.name;
    EXPECT_EQ(r.sys.dteRate, 38400) << c.name;
    EXPECT_EQ(r.sys.minutesAllowed, c.minutes) << c.name;
    EXPECT_EQ(r.sys.callerName, c.name);
    EXPECT_EQ(r.sys.terminal, c.terminal) << c.name;
  }
}

TEST(Door32SysTest, LfLineEndsAndExtraLines) {
  // Twelve lines: the parser refuses fewer than 11 and ignores what follows, so "extra" changes
  // nothing.
  std::string bytes = "2\n-1\n19200\nX\n1\nZoe Q\nzq\n10\n30\n1\n2\nextra\n";
  Door32Read r = ParseDoor32Sys(SplitLines(bytes));
  ASSERT_TRUE(r.problem.empty());
  EXPECT_EQ(r.sys.callerName, "Zoe Q");
  EXPECT_EQ(r.sys.minutesAllowed, 30);
  EXPECT_EQ(r.sys.dteRate, 19200);
}

TEST(Door32SysTest, ShortOrGarbledFilesAreProblems) {
  std::vector<std::string> ten = Door32("2", "-1", "A", "30", "1");
  // Ten good lines, one short of the minimum, so the count alone must refuse them.
  ten.pop_back();
  struct Case {
    const char* what;
    std::vector<std::string> lines;
  };
  // The DOOR.SYS case has 20 lines, and its second, 57600, would pass as a handle, so only "COM1:"
  // on the first gives it away. The 11-digit handle is refused for its length, before a conversion
  // could overflow.
  const std::vector<Case> cases = {
      {"empty", {}},
      {"ten lines", ten},
      {"a DOOR.SYS given as DOOR32.SYS",
       {"COM1:", "57600", "8",   "1", "57600", "Y", "Y",        "Y",     "Y",   "Mary",
        "City",  "555",   "555", "x", "30",    "1", "01/01/99", "15360", "256", "GR"}},
      {"type a word", Door32("telnet", "5", "A", "30", "1")},
      {"type 3", Door32("3", "5", "A", "30", "1")},
      {"handle empty", Door32("2", "", "A", "30", "1")},
      {"handle a word", Door32("2", "sock", "A", "30", "1")},
      {"handle too long", Door32("2", "12345678901", "A", "30", "1")},
      {"binary", Door32(std::string("\x1b[2J\x07", 5), "\xff\xfe", "A", "30", "1")},
  };
  for (const Case& c : cases) {
    Door32Read r = ParseDoor32Sys(c.lines);
    EXPECT_FALSE(r.problem.empty()) << c.what;
    for (const std::string& line : r.problem) {
      EXPECT_LE(line.size(), 80u) << c.what;
      // The binary case needs this: its escape and bell bytes must come out as question marks,
      // while 0xff and 0xfe may pass. The cast keeps those two from comparing as negative where
      // char is signed.
      for (char ch : line) EXPECT_GE(static_cast<unsigned char>(ch), 32) << c.what;
    }
  }
}

TEST(Door32SysTest, ChoosesTheConnectionFromTheHandle) {
  int pair[2], pipeFds[2];
  ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, pair), 0);
  ASSERT_EQ(pipe(pipeFds), 0);
  // Duplicating and closing gives a number that was valid a moment ago but is no longer open.
  // Nothing may open a descriptor before the picks below, or the system could hand out the same
  // number again.
  int closed = dup(pipeFds[0]);
  close(closed);
  auto pick = [](int type, int handle) {
    Door32Sys s;
    s.commType = type;
    s.handle = handle;
    // This overload inspects the real descriptor, so DescribeHandle is tested along with the
    // choice.
    return ChooseDoor32Line(s);
  };
  EXPECT_EQ(pick(2, pair[0]), Door32Line::kSocket);
  EXPECT_EQ(pick(2, pipeFds[0]), Door32Line::kStdio);  // open, but no socket
  EXPECT_EQ(pick(2, closed), Door32Line::kStdio);
  EXPECT_EQ(pick(2, 0), Door32Line::kStdio);
  EXPECT_EQ(pick(2, -1), Door32Line::kStdio);
  // A pipe will do as a serial line here, because type 1 asks only that the descriptor be open.
  EXPECT_EQ(pick(1, pipeFds[0]), Door32Line::kSerial);
  EXPECT_EQ(pick(1, closed), Door32Line::kStdio);
  EXPECT_EQ(pick(0, pair[0]), Door32Line::kStdio);  // local: stdio whatever the handle
  for (int fd : {pair[0], pair[1], pipeFds[0], pipeFds[1]}) close(fd);
}

TEST(Door32SysTest, TheCallTakesTheCallerFromTheFile) {
  TestCall call;
  // Set to values other than those expected below, so the checks show that TakeDropFile changed
  // them.
  call.door.call.comPort = 0;
  call.door.call.flowControl = FlowControl::kRtsCts;
  SetupFile file{"DOOR32.SYS", FileFound::kRead, ReadLines(RealFile("door32-enigma-node2.sys"))};
  EXPECT_FALSE(call.Run([&](Door& d) { TakeDropFile(d, file); }));
  const CallState& c = call.door.call;
  ASSERT_TRUE(c.door32);
  const Door32Sys& sys = *c.door32;
  EXPECT_EQ(c.callerName, "Pat O'Brien");
  EXPECT_EQ(c.storedName, "Pat O'Brien");
  EXPECT_EQ(c.minutesAllowed, 60);
  EXPECT_EQ(c.terminal, TerminalType::kAnsi);
  EXPECT_EQ(c.dteRate, 115200);
  EXPECT_EQ(c.comPort, 1);  // a remote caller, whatever the comm type
  EXPECT_EQ(c.flowControl, FlowControl::kNone);
  EXPECT_EQ(sys.commType, 2);
  EXPECT_EQ(sys.handle, -1);
}

// A broken drop file ends the call through the error trap: the sysop sees
// what is wrong and the error log keeps it.
TEST(Door32SysTest, AShortFileIsShownAndEndsTheCallThroughTheErrorTrap) {
  TestDir dir;
  TestCall call;
  std::vector<std::string> lines = Door32("2", "-1", "Ann", "30", "1");
  lines.resize(6);
  EXPECT_TRUE(call.Run([&](Door& d) { TakeDropFile(d, {"DOOR32.SYS", FileFound::kRead, lines}); }));
  EXPECT_EQ(call.door.call.callerName, "JOHN SMITH");  // nothing taken from it
  EXPECT_GE(call.host.Bells(), 3);
  std::string log = ReadFile("KZ-ZUZU.err");
  EXPECT_NE(log.find("ERROR 62"), std::string::npos) << log;
  // Logged once, by the trap: its numbered line and what was wrong.
  EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 2) << log;
}

// Only the part after the last slash counts, and all of it must match: "door32.sys.bak" is a
// longer name, and a path ending in a slash has an empty one.
TEST(Door32SysTest, RecognisesTheFileName) {
  EXPECT_TRUE(IsDoor32SysPath("/bbs/node1/door32.sys"));
  EXPECT_TRUE(IsDoor32SysPath("DOOR32.SYS"));
  EXPECT_TRUE(IsDoor32SysPath("C:/BBS/Door32.Sys"));
  EXPECT_FALSE(IsDoor32SysPath("/bbs/node1/DOOR.SYS"));
  EXPECT_FALSE(IsDoor32SysPath("/bbs/door32.sys.bak"));
  EXPECT_FALSE(IsDoor32SysPath("/bbs/door32.sys/"));
}

}  // namespace
}  // namespace kz
