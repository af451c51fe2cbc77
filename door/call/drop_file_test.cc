/*
 * Checks drop file reading at two levels: through a Door on a fake host, where the text, bells and
 * waiting time of a warning can be seen, and as bare values from ReadDoorSys. The input is either
 * a stored sample file or generated text with single lines replaced. Reader writes the bytes to a
 * test directory and takes them through ReadSetupFile and TakeDropFile, so a fault in the file
 * comes out as a thrown RunTimeError, while ReadDoorSys returns it.
 */
#include "door/call/drop_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "common/errors.h"
#include "common/files.h"
#include "common/test_dir.h"
#include "door/call/caller_terminal.h"
#include "door/call/setup_files.h"
#include "door/call/test_call.h"
#include "door/platform/fake_host.h"
#include "door/platform/line.h"
#include "door/platform/local_screen.h"

namespace kz {
namespace {

using ::testing::HasSubstr;

// The sample is found relative to this source file's path as compiled in, so the source tree must
// still be reachable under that path when the tests run.
std::string BoardFile(const std::string& name) {
  return ReadFile(
      (std::filesystem::path(__FILE__).parent_path() / "../../testdata/dropfiles" / name).string());
}

// A DOOR.SYS of `count` lines ("line n"), with the given lines replaced.
std::string DropFile(int count, std::map<int, std::string> lines) {
  std::string s;
  for (int n = 1; n <= count; ++n)
    s += (lines.count(n) ? lines[n] : "line " + std::to_string(n)) + "\r\n";
  return s;
}

// The door is built from the host and the screen, so both are declared before it.
struct Reader {
  TestDir dir;
  FakeHost host;
  LocalScreen screen;
  Door door{host, screen};
  // Reads `bytes` as the node's DOOR.SYS.
  void Read(const std::string& bytes) {
    dir.Write("DOOR.SYS", bytes);
    ReadAt(dir.path() + "/DOOR.SYS");
  }
  // Reads the drop file at `path` as start-up does.
  void ReadAt(const std::string& path) { TakeDropFile(door, ReadSetupFile(path)); }
};

// A fresh Reader for each sample keeps its bells, seconds and screen text apart from those of the
// others.
TEST(DropFileTest, FilesWrittenByBoards) {
  struct Case {
    const char* file;
    int port;
    int32_t rate;
    const char* name;
    int minutes;
    TerminalType terminal;
    FlowControl flow;
    bool warned;
  } cases[] = {
      // 52 lines; 256 minutes is "100 or more", so 60; line 39 "Y" is RTS/CTS.
      {"doorsys-enigma-node1.sys", 1, 57600, "Mary Ann Jones", 60, TerminalType::kAnsi,
       FlowControl::kRtsCts, false},
      {"doorsys-enigma-node3.sys", 1, 57600, "Li Wei Chen", 60, TerminalType::kAnsi,
       FlowControl::kRtsCts, false},
      // The old 31-line layout: the warning, line 5's "Y" is no number.
      {"doorsys-door31.sys", 2, 0, "Dale Van Horn", 45, TerminalType::kPlain, FlowControl::kNone,
       true},
      // LF line ends read like CR LF; line 39 "N".
      {"doorsys-door52-lf.sys", 1, 38400, "Ana Lucia Cruz", 23, TerminalType::kAnsi,
       FlowControl::kNone, false},
      // "COM1" without its colon is no port: the call runs locally, and
      // line 39 is then not looked at.
      {"doorsys-com1-nocolon.sys", 0, 38400, "Tom Bell", 60, TerminalType::kAnsi,
       FlowControl::kNone, false},
  };
  for (const Case& c : cases) {
    Reader r;
    r.Read(BoardFile(c.file));
    const CallState& s = r.door.call;
    EXPECT_EQ(s.comPort, c.port) << c.file;
    EXPECT_EQ(s.dteRate, c.rate) << c.file;
    EXPECT_EQ(s.callerName, c.name) << c.file;
    EXPECT_EQ(s.minutesAllowed, c.minutes) << c.file;
    EXPECT_EQ(s.terminal, c.terminal) << c.file;
    EXPECT_EQ(s.flowControl, c.flow) << c.file;
    EXPECT_EQ(r.screen.Text().find("Door.Sys contains under 35 lines") != std::string::npos,
              c.warned)
        << c.file;
    // Three bells and three seconds are the figures the short-file warning carries; a file without
    // a warning must ring and wait not at all.
    EXPECT_EQ(r.host.Bells(), c.warned ? 3 : 0) << c.file;
    EXPECT_EQ(r.host.ElapsedSeconds(), c.warned ? 3 : 0) << c.file;
  }
}

// "COM2:57600" is cut to "COM2:" and names port 2, while "  COM3:" loses its digit to the same
// cut. The comparison is exact, so lower case names no port.
TEST(DropFileTest, PortTexts) {
  struct Case {
    const char* line;
    int port;
  } cases[] = {
      {"COM2:", 2},  {"COM0:", 0},   {"COM9:", 9},      {"  COM3:", -1}, {"COM2", -1},
      {"com2:", -1}, {"COM2:  ", 2}, {"COM2:57600", 2}, {"", -1},        {"COM10:", -1},
  };
  for (const Case& c : cases) EXPECT_EQ(DropFilePort(c.line), c.port) << c.line;
}

TEST(DropFileTest, LineValues) {
  struct Case {
    int line;
    std::string text;
    int minutes;
    TerminalType terminal;
    std::string name;
  } cases[] = {
      {19, "150", 60, TerminalType::kPlain, "line 10"},
      {19, "99", 99, TerminalType::kPlain, "line 10"},
      {19, "100", 60, TerminalType::kPlain, "line 10"},
      {19, "  45.5", 46, TerminalType::kPlain, "line 10"},
      {19, "lots", 0, TerminalType::kPlain, "line 10"},  // garbage: no minutes at all
      {20, " gr ", 0, TerminalType::kAnsi, "line 10"},
      {20, "RIP", 0, TerminalType::kAnsi, "line 10"},
      {20, "NG", 0, TerminalType::kPlain, "line 10"},
      {20, "7E", 0, TerminalType::kPlain, "line 10"},
      {10, "Joe Smith  ", 0, TerminalType::kPlain, "Joe Smith  "},  // trailing blanks kept
      {10, "Joe \"Bear\"", 0, TerminalType::kPlain, "Joe \"Bear\""},
  };
  for (const Case& c : cases) {
    Reader r;
    // The base gives a real port, no minutes and a plain terminal, so a different result can come
    // only from the line replaced next, which overwrites its base entry if it has one.
    std::map<int, std::string> lines{{1, "COM1:"}, {5, "abc"}, {19, "0"}, {20, "NG"}};
    lines[c.line] = c.text;
    r.Read(DropFile(39, lines));
    EXPECT_EQ(r.door.call.minutesAllowed, c.minutes) << c.line << " " << c.text;
    EXPECT_EQ(r.door.call.terminal, c.terminal) << c.line << " " << c.text;
    EXPECT_EQ(r.door.call.callerName, c.name) << c.line << " " << c.text;
    // The picks files' form: a quote in the name would end its item there.
    std::string stored = c.name == "Joe \"Bear\"" ? "Joe 'Bear'" : c.name;
    EXPECT_EQ(r.door.call.storedName, stored) << c.line << " " << c.text;
    EXPECT_EQ(r.door.call.dteRate, 0);  // line 5 "abc"
  }
}

TEST(DropFileTest, FlowControlOnlyFromThirtyNineLinesAndARealPort) {
  struct Case {
    int count;
    const char* port;
    FlowControl flow;
  } cases[] = {{39, "COM1:", FlowControl::kRtsCts},
               {38, "COM1:", FlowControl::kNone},
               {35, "COM1:", FlowControl::kNone},
               {52, "COM0:", FlowControl::kNone}};
  for (const Case& c : cases) {
    Reader r;
    r.Read(DropFile(c.count, {{1, c.port}, {19, "30"}, {39, "Y"}}));
    EXPECT_EQ(r.door.call.flowControl, c.flow) << c.count << " " << c.port;
    // Thirty-five lines or more read without the warning.
    EXPECT_EQ(r.host.Bells(), 0) << c.count;
  }
}

TEST(DropFileTest, MissingFileMakesALocalRunWithTheLocalDefaults) {
  Reader r;
  r.ReadAt("/no/such/DOOR.SYS");
  EXPECT_EQ(r.door.call.comPort, 0);
  EXPECT_EQ(r.door.call.callerName, "Sysop");
  EXPECT_EQ(r.door.call.minutesAllowed, 100);
  EXPECT_EQ(r.screen.Row(1), "DOOR.SYS File Not Found!  Will try running in LOCAL mode ONLY!");
  EXPECT_EQ(r.screen.Row(2), "Path to DOOR.SYS according to passed cfg file is /no/such/DOOR.SYS");
  EXPECT_EQ(r.host.Bells(), 2);
  EXPECT_EQ(r.host.ElapsedSeconds(), 10);
}

TEST(DropFileTest, FileShorterThanTwentyLinesIsReadPastItsEnd) {
  Reader r;
  try {
    r.Read(DropFile(19, {{1, "COM1:"}}));
    // FAIL() returns from the test, so the screen is checked only when the error did come.
    FAIL() << "no error";
  } catch (const RunTimeError& e) {
    EXPECT_EQ(e.code, kReadPastEnd);
  }
  EXPECT_THAT(r.screen.Text(), HasSubstr("Continuing with program, ERROR probable"));
}

// Twenty lines hold all the required fields, so the warning is shown and the values still count.
TEST(DropFileTest, TwentyLinesWarnThenRead) {
  Reader r;
  r.Read(DropFile(20, {{1, "COM4:"}, {10, "Ann"}, {19, "12"}, {20, "GR"}}));
  EXPECT_EQ(r.door.call.comPort, 4);
  EXPECT_EQ(r.door.call.minutesAllowed, 12);
  EXPECT_EQ(r.screen.Row(1), "Door.Sys contains under 35 lines of info.  It MAY be in the wrong");
  // Screen rows count from 1, so row n holds the n-th line of the warning; row 7, skipped here, is
  // its empty line.
  EXPECT_EQ(r.screen.Row(6), "a minimum of 39 lines.  This is a warning message");
  EXPECT_EQ(r.screen.Row(8), "Continuing with program, ERROR probable but not certain....");
}

}  // namespace
}  // namespace kz

namespace kz {
namespace {

// The reading alone, as values: what to warn of comes apart from the fault
// that follows it, and nothing is shown, logged or waited for.
TEST(ReadDoorSys, WarningsAndFaultsAreValues) {
  // ReadDoorSys takes lines already split, so these are built without line ends and need no file.
  auto lines = [](int count, std::map<int, std::string> some) {
    std::vector<std::string> all;
    for (int n = 1; n <= count; ++n) all.push_back(some.count(n) ? some[n] : "x");
    return all;
  };
  // Warning and fault are independent of each other: 30 lines warn without a fault, a rate of 1E12
  // is a fault without a warning, and 19 lines give both.
  struct Case {
    const char* what;
    std::optional<std::vector<std::string>> file;
    int bells;  // of the warning; 0 for none
    int fault;  // its code; 0 for none
  } cases[] = {
      {"missing", std::nullopt, 2, 0},
      {"19 lines", lines(19, {{1, "COM1:"}}), 3, kReadPastEnd},
      {"30 lines", lines(30, {{1, "COM1:"}, {19, "30"}}), 3, 0},
      {"too fast", lines(52, {{1, "COM1:"}, {5, "1E12"}}), 0, kOverflow},
      {"52 lines", lines(52, {{1, "COM2:"}, {10, "Ann"}, {19, "30"}, {39, "Y"}}), 0, 0},
  };
  for (const Case& c : cases) {
    DropFileReading r = ReadDoorSys("DOOR.SYS", "POOL.CFG", c.file);
    EXPECT_EQ(r.warning ? r.warning->bells : 0, c.bells) << c.what;
    EXPECT_EQ(r.fault ? r.fault->code : 0, c.fault) << c.what;
  }
  DropFileReading missing = ReadDoorSys("DOOR.SYS", "POOL.CFG", std::nullopt);
  EXPECT_EQ(missing.call.comPort, 0);
  EXPECT_EQ(missing.call.callerName, "Sysop");
  EXPECT_EQ(missing.warning->logged,
            "the drop file DOOR.SYS (POOL.CFG line 2) is not there: the call runs in LOCAL mode");
  // Index 4 is the "52 lines" case; a case put in before it would shift this index.
  DropFileReading full = ReadDoorSys("DOOR.SYS", "POOL.CFG", cases[4].file);
  EXPECT_EQ(full.call.comPort, 2);
  EXPECT_EQ(full.call.callerName, "Ann");
  EXPECT_EQ(full.call.minutesAllowed, 30);
  EXPECT_EQ(full.call.flowControl, FlowControl::kRtsCts);
}

}  // namespace
}  // namespace kz
