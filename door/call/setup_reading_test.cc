/*
 * Checks the start-up reading purely on values: the helpers build configurations and drop files as
 * line lists, so no file, terminal or socket is involved. A table runs ReadCallSetup over the ways
 * a call can start and compares the connection, the caller, the warnings' timing and the end. The
 * tests after it look at what the table leaves out: further fields of the setup, the order of the
 * earliest checks, and the wording of the logged notes. The table compares bells and pauses but
 * not texts, so a changed message shows up in the later tests alone.
 */
#include "door/call/setup_reading.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace kz {
namespace {

// A configuration of 13 lines: line 1 as given, line 2 the drop file.
std::vector<std::string> ConfigLines(const std::string& line1,
                                     const std::string& dropFile = "DOOR.SYS", size_t count = 13) {
  // The values are in the order of the file's lines, so inserting one shifts the meaning of those
  // after it.
  std::vector<std::string> all = {line1,    dropFile, "Fred C Smith", "The Den", "B.TXT",
                                  "B.ANS",  "1",      "17",           "TRUST",   "TUESDAY",
                                  "SUNDAY", "NO",     "COMMENT"};
  all.resize(count);
  return all;
}

// A DOOR.SYS of `count` lines: port COM1:, 38400, "Ann Lee", 45 minutes,
// GR, line 39 Y; `some` replaces lines.
std::vector<std::string> DoorSysLines(size_t count = 52,
                                      const std::map<int, std::string>& some = {}) {
  std::map<int, std::string> base = {{1, "COM1:"}, {5, "38400"}, {10, "Ann Lee"},
                                     {19, "45"},   {20, "GR"},   {39, "Y"}};
  // Replacements go in by line number, counted from 1 as in the file: {1, "COM0:"} turns the
  // caller into a local logon and leaves the other lines alone.
  for (const auto& [n, text] : some) base[n] = text;
  std::vector<std::string> all;
  for (int n = 1; n <= static_cast<int>(count); ++n) all.push_back(base.count(n) ? base[n] : "x");
  return all;
}

// An 11-line DOOR32.SYS: comm type and handle as given, "Bo Ek", 30
// minutes, ANSI.
std::vector<std::string> Door32Lines(const std::string& type, const std::string& handle) {
  return {type, handle, "115200", "Test BBS", "4", "Bo Ek", "alias", "20", "30", "1", "1"};
}

SetupFile Read(const std::string& path, std::vector<std::string> lines) {
  // The list is taken by value and moved on, so callers can pass a builder's result or a braced
  // list.
  return {path, FileFound::kRead, std::move(lines)};
}

SetupFile Missing(const std::string& path) { return {path, FileFound::kMissing, {}}; }

// Stands for a file that is there but was not read; its lines stay empty, and the path is what the
// reading hands back to be read again.
SetupFile AtItsTurn(const std::string& path) { return {path, FileFound::kAtItsTurn, {}}; }

// A warning as the table expects it: its stage, bells and pause.
struct Shown {
  SetupStage stage;
  int bells;
  double pause;
  // Lets EXPECT_EQ compare whole vectors, so the number and the order of the warnings count as
  // well as their values.
  bool operator==(const Shown&) const = default;
};

// Every way start-up reads: what the call is, and what is shown and ends
// it, at which stage. Worked out from the rules of the command line, line
// 1, DOOR.SYS and DOOR32.SYS.
TEST(ReadCallSetup, EachWayACallStarts) {
  using S = SetupStage;
  // The rows fill these fields by position: first the inputs, then what is expected. A new field
  // therefore needs a value at the same place in the rows, or those after it shift.
  struct Case {
    const char* what;
    std::vector<std::string> args;
    std::optional<SetupFile> config;
    std::optional<SetupFile> dropFile;
    // Given by hand, since the reading takes what the handle is as an input and never looks at a
    // descriptor itself. The two rows with type 2 and handle 5 differ in this field alone, and one
    // gives a socket, the other stdio.
    HandleKind handle;
    std::string connect;
    // Expected:
    Connection connection;
    // Empty, with 0 minutes, in the rows whose call ends before TakeCaller is reached; a missing
    // DOOR.SYS is no end, so that row expects the sysop's name and 100 minutes.
    const char* caller;
    int minutes;
    bool takesTerminal;
    std::vector<Shown> shown;
    std::optional<S> endStage;  // none: the call goes on
    int fault;                  // the end's error code; 0: a refusal (or a reread)
  } cases[] = {
      {"stdio door: FOSSIL and a DOOR.SYS on COM1:",
       {"POOL.CFG"},
       Read("POOL.CFG", ConfigLines("FOSSIL")),
       Read("DOOR.SYS", DoorSysLines()),
       HandleKind::kClosed,
       "",
       Connection::kStdio,
       "Ann Lee",
       45,
       false,
       {},
       std::nullopt,
       0},
      {"the value 99 asks for FOSSIL too",
       {"POOL.CFG"},
       Read("POOL.CFG", ConfigLines("99")),
       Read("DOOR.SYS", DoorSysLines()),
       HandleKind::kClosed,
       "",
       Connection::kStdio,
       "Ann Lee",
       45,
       true,
       {},
       std::nullopt,
       0},
      {"a serial port of the door's own (line 1 an IRQ)",
       {"POOL.CFG"},
       Read("POOL.CFG", ConfigLines("0")),
       Read("DOOR.SYS", DoorSysLines()),
       HandleKind::kClosed,
       "",
       Connection::kSerial,
       "Ann Lee",
       45,
       true,
       {},
       std::nullopt,
       0},
      {"COM0: is a local logon",
       {"POOL.CFG"},
       Read("POOL.CFG", ConfigLines("FOSSIL")),
       Read("DOOR.SYS", DoorSysLines(52, {{1, "COM0:"}})),
       HandleKind::kClosed,
       "",
       Connection::kLocal,
       "Ann Lee",
       45,
       false,
       {},
       std::nullopt,
       0},
      {"connect-back",
       {"POOL.CFG"},
       Read("POOL.CFG", ConfigLines("FOSSIL")),
       Read("DOOR.SYS", DoorSysLines()),
       HandleKind::kClosed,
       "127.0.0.1:4000",
       Connection::kConnectBack,
       "Ann Lee",
       45,
       false,
       {},
       std::nullopt,
       0},
      {"a DOOR32.SYS socket",
       {"POOL.CFG"},
       Read("POOL.CFG", ConfigLines("FOSSIL", "DOOR32.SYS")),
       Read("DOOR32.SYS", Door32Lines("2", "5")),
       HandleKind::kSocket,
       "",
       Connection::kSocket,
       "Bo Ek",
       30,
       false,
       {},
       std::nullopt,
       0},
      {"a DOOR32.SYS type 2 handle that is no socket",
       {"POOL.CFG"},
       Read("POOL.CFG", ConfigLines("FOSSIL", "DOOR32.SYS")),
       Read("DOOR32.SYS", Door32Lines("2", "5")),
       HandleKind::kOther,
       "",
       Connection::kStdio,
       "Bo Ek",
       30,
       false,
       {},
       std::nullopt,
       0},
      {"a DOOR32.SYS serial descriptor",
       {"POOL.CFG"},
       Read("POOL.CFG", ConfigLines("0", "DOOR32.SYS")),
       Read("DOOR32.SYS", Door32Lines("1", "5")),
       HandleKind::kOther,
       "",
       Connection::kSerial,
       "Bo Ek",
       30,
       false,
       {},
       std::nullopt,
       0},
      {"a DOOR32.SYS with handle -1 is stdio",
       {"POOL.CFG"},
       Read("POOL.CFG", ConfigLines("FOSSIL", "DOOR32.SYS")),
       Read("DOOR32.SYS", Door32Lines("2", "-1")),
       HandleKind::kClosed,
       "",
       Connection::kStdio,
       "Bo Ek",
       30,
       false,
       {},
       std::nullopt,
       0},
      {"LOCAL before its prompt: the sysop, 100 minutes",
       {"local"},
       std::nullopt,
       std::nullopt,
       HandleKind::kClosed,
       "",
       Connection::kLocal,
       "Sysop",
       100,
       false,
       {},
       std::nullopt,
       0},
      {"LOCAL with the configuration its prompt named",
       {"LOCAL"},
       Read("NODE.CFG", ConfigLines("0")),
       std::nullopt,
       HandleKind::kClosed,
       "",
       Connection::kLocal,
       "Sysop",
       100,
       true,
       {},
       std::nullopt,
       0},
      {"no DOOR.SYS: a local run, warned of",
       {"POOL.CFG"},
       Read("POOL.CFG", ConfigLines("FOSSIL")),
       Missing("DOOR.SYS"),
       HandleKind::kClosed,
       "",
       Connection::kLocal,
       "Sysop",
       100,
       false,
       {{S::kDropFile, 2, 10}},
       std::nullopt,
       0},
      {"a 30-line DOOR.SYS is warned of and read",
       {"POOL.CFG"},
       Read("POOL.CFG", ConfigLines("FOSSIL")),
       Read("DOOR.SYS", DoorSysLines(30)),
       HandleKind::kClosed,
       "",
       Connection::kStdio,
       "Ann Lee",
       45,
       false,
       {{S::kDropFile, 3, 3}},
       std::nullopt,
       0},
      {"a 19-line DOOR.SYS is warned of, then a fault",
       {"POOL.CFG"},
       Read("POOL.CFG", ConfigLines("FOSSIL")),
       Read("DOOR.SYS", DoorSysLines(19)),
       HandleKind::kClosed,
       "",
       Connection::kLocal,
       "",
       0,
       false,
       {{S::kDropFile, 3, 3}},
       S::kDropFile,
       kReadPastEnd},
      {"a short DOOR32.SYS is shown, then a fault",
       {"POOL.CFG"},
       Read("POOL.CFG", ConfigLines("FOSSIL", "DOOR32.SYS")),
       Read("DOOR32.SYS", {"2", "-1", "115200"}),
       HandleKind::kClosed,
       "",
       Connection::kLocal,
       "",
       0,
       false,
       {{S::kDropFile, 3, 3}},
       S::kDropFile,
       kReadPastEnd},
      {"a drop file that is no plain file is read at its turn",
       {"POOL.CFG"},
       Read("POOL.CFG", ConfigLines("FOSSIL")),
       AtItsTurn("DOOR.SYS"),
       HandleKind::kClosed,
       "",
       Connection::kLocal,
       "",
       0,
       false,
       {},
       S::kDropFile,
       0},
      {"line 1 a line speed: refused before the drop file",
       {"POOL.CFG"},
       Read("POOL.CFG", ConfigLines("9600")),
       Read("DOOR.SYS", DoorSysLines()),
       HandleKind::kClosed,
       "",
       Connection::kLocal,
       "",
       0,
       true,
       {{S::kConfig, 3, 10}},
       S::kConfig,
       0},
      {"line 1 too large for an IRQ",
       {"POOL.CFG"},
       Read("POOL.CFG", ConfigLines("40000")),
       Read("DOOR.SYS", DoorSysLines()),
       HandleKind::kClosed,
       "",
       Connection::kLocal,
       "",
       0,
       true,
       {},
       S::kConfig,
       kOverflow},
      {"a short configuration",
       {"POOL.CFG"},
       Read("POOL.CFG", ConfigLines("FOSSIL", "D", 5)),
       std::nullopt,
       HandleKind::kClosed,
       "",
       Connection::kLocal,
       "",
       0,
       false,
       {},
       S::kConfig,
       kReadPastEnd},
      {"a configuration not read cleanly is read at its turn",
       {"POOL.CFG"},
       Missing("POOL.CFG"),
       std::nullopt,
       HandleKind::kClosed,
       "",
       Connection::kLocal,
       "",
       0,
       false,
       {},
       S::kConfig,
       0},
      {"--connect away from loopback: refused first",
       {"POOL.CFG"},
       Read("POOL.CFG", ConfigLines("FOSSIL")),
       Read("DOOR.SYS", DoorSysLines()),
       HandleKind::kClosed,
       "10.0.0.1:4000",
       Connection::kLocal,
       "",
       0,
       false,
       {{S::kCommandLine, 0, 0}},
       S::kCommandLine,
       0},
  };
  for (const Case& c : cases) {
    SetupInputs in;
    // The arguments go through the real tail reader, so the row with a lower-case "local" also
    // checks that the word is known in either case.
    in.tail = ReadCallTail(c.args);
    in.connect = c.connect;
    in.config = c.config;
    in.dropFile = c.dropFile;
    in.door32Handle = c.handle;
    SetupReading r = ReadCallSetup(in);
    // In the rows that end, the choice of connection is never reached, and kLocal is what the
    // untouched setup holds. A kLocal there says nothing about how the caller would have been
    // connected.
    EXPECT_EQ(r.setup.connection, c.connection) << c.what;
    EXPECT_EQ(r.setup.callerName, c.caller) << c.what;
    EXPECT_EQ(r.setup.minutesAllowed, c.minutes) << c.what;
    EXPECT_EQ(r.takesTerminal, c.takesTerminal) << c.what;
    // Holds for the whole table because no row has an empty argument list; the asking has a test
    // of its own.
    EXPECT_FALSE(r.asksSysop) << c.what;
    // Reduced to stage, bells and pause, which keeps the long texts out of the table.
    std::vector<Shown> shown;
    for (const SetupWarning& w : r.warnings)
      shown.push_back({w.stage, w.warning.bells, w.warning.pauseSeconds});
    EXPECT_EQ(shown, c.shown) << c.what;
    // Compares presence first, so a row that ends when it should not, or the reverse, fails here;
    // the guard below then keeps the missing side from being dereferenced.
    EXPECT_EQ(r.end.has_value(), c.endStage.has_value()) << c.what;
    if (r.end && c.endStage) {
      EXPECT_EQ(r.end->stage, *c.endStage) << c.what;
      // An end without a fault counts as 0, so a refusal and a file to be read again look alike
      // here. The 9600 row and the missing configuration both expect 0 and differ in their
      // warnings.
      EXPECT_EQ(r.end->fault ? r.end->fault->code : 0, c.fault) << c.what;
    }
  }
}

// What the call is set up with, field by field, for a board's stdio door
// and for the sysop's local run.
TEST(ReadCallSetup, TheSetupHoldsWhatEachFileSays) {
  SetupInputs in;
  // Mixed case on purpose: the path has to keep it, so that the file is named as the sysop typed
  // it, while the tail is expected in capitals.
  in.tail = ReadCallTail({"Pool.Cfg"});
  in.charset = "UTF8";
  in.config = Read("Pool.Cfg", ConfigLines("FOSSIL"));
  // The quotes in the name tell the two name fields apart: callerName keeps them as they came,
  // storedName has single quotes in their place.
  in.dropFile = Read("DOOR.SYS", DoorSysLines(52, {{10, "Ann \"Al\" Lee"}}));
  SetupReading r = ReadCallSetup(in);
  const CallSetup& s = r.setup;
  EXPECT_TRUE(r.settingsRead);
  EXPECT_EQ(s.configPath, "Pool.Cfg");
  EXPECT_EQ(s.cmdTail, "POOL.CFG");
  EXPECT_FALSE(s.localCall);
  EXPECT_EQ(s.bbsName, "THE DEN");  // read upper-cased
  // The configuration says "Fred C Smith": the first name is what stands before the last word, so
  // the middle initial belongs to it.
  EXPECT_EQ(s.sysopFirstName, "FRED C");
  EXPECT_TRUE(s.lineOne.fossil);
  EXPECT_EQ(s.comPort, 1);
  EXPECT_EQ(s.dteRate, 38400);
  EXPECT_EQ(s.callerName, "Ann \"Al\" Lee");
  EXPECT_EQ(s.storedName, "Ann 'Al' Lee");
  EXPECT_EQ(s.terminal, TerminalType::kAnsi);
  EXPECT_EQ(s.flowControl, FlowControl::kRtsCts);
  EXPECT_EQ(s.charset, Charset::kUtf8);
  EXPECT_FALSE(s.door32);

  // With no configuration yet, as before the sysop's prompt: the reading must succeed on the
  // built-in values, and settingsRead must say that no settings came from a file.
  SetupInputs local;
  local.tail = ReadCallTail({"LOCAL"});
  SetupReading l = ReadCallSetup(local);
  EXPECT_TRUE(l.setup.localCall);
  EXPECT_EQ(l.setup.cmdTail, "LOCAL");
  EXPECT_EQ(l.setup.bbsName, "DOS");
  EXPECT_EQ(l.setup.terminal, TerminalType::kPlain);
  EXPECT_FALSE(l.settingsRead);
  // The configuration its prompt names brings the board's name.
  local.config = Read("NODE.CFG", ConfigLines("FOSSIL"));
  // The same inputs are read a second time with the configuration added. That works because a
  // reading starts from a fresh setup and leaves its inputs alone, so nothing of the first pass,
  // such as the name "DOS", is carried over.
  EXPECT_EQ(ReadCallSetup(local).setup.bbsName, "THE DEN");
}

// An empty command line asks the sysop before anything is read; a refused
// --connect is refused before that.
TEST(ReadCallSetup, AnEmptyCommandLineAsksTheSysop) {
  // Left at its defaults, so the tail is empty and there is no --connect.
  SetupInputs in;
  SetupReading asks = ReadCallSetup(in);
  EXPECT_TRUE(asks.asksSysop);
  // Asking is not an end: the caller of the reading asks, then reads again with a tail.
  EXPECT_FALSE(asks.end);
  // The tail is still empty, so this also fixes the order: were the tail looked at first,
  // asksSysop would be true and no warning given. A host name is refused like a far address, for
  // the target has to be a loopback address.
  in.connect = "example.org:23";
  SetupReading refused = ReadCallSetup(in);
  EXPECT_FALSE(refused.asksSysop);
  // An assertion rather than an expectation, since the lines below index the first warning.
  ASSERT_EQ(refused.warnings.size(), 1U);
  EXPECT_TRUE(refused.warnings[0].warning.lines.empty());  // noted in the log only
  EXPECT_EQ(refused.warnings[0].warning.logged,
            "--connect=example.org:23 refused: a loopback address (127.0.0.0/8 or ::1) and a "
            "port are needed, such as --connect=127.0.0.1:4000");
}

// The notes the error log gets, each naming its file and line.
TEST(ReadCallSetup, WarningsNameTheirFile) {
  // Runs a board's call and returns its notes in the order they would be shown. Comparing the
  // whole list also proves that no further note was made.
  auto logged = [](std::optional<SetupFile> config, std::optional<SetupFile> drop,
                   const std::string& charset = "") {
    SetupInputs in;
    // The name is fixed because the expected notes quote it.
    in.tail = ReadCallTail({"POOL.CFG"});
    in.charset = charset;
    in.config = std::move(config);
    in.dropFile = std::move(drop);
    std::vector<std::string> notes;
    // The loop binds to a member of a temporary, which keeps the whole reading alive until the
    // loop is done. Putting a function call around the warnings that returns a reference could
    // lose that.
    for (const SetupWarning& w : ReadCallSetup(in).warnings) notes.push_back(w.warning.logged);
    return notes;
  };
  using V = std::vector<std::string>;
  EXPECT_EQ(
      logged(Read("POOL.CFG", ConfigLines("FOSSIL")), Missing("DOOR.SYS")),
      V{"the drop file DOOR.SYS (POOL.CFG line 2) is not there: the call runs in LOCAL mode"});
  // 30 lines are enough to read the caller, so the note says that the call goes on; the table's
  // 19-line row has the case that then fails.
  EXPECT_EQ(logged(Read("POOL.CFG", ConfigLines("FOSSIL")), Read("DOOR.SYS", DoorSysLines(30))),
            V{"DOOR.SYS has 30 lines, under 35: it may be in the wrong format; the call goes on"});
  EXPECT_EQ(logged(Read("POOL.CFG", ConfigLines("no ")), Read("DOOR.SYS", DoorSysLines())),
            V{"POOL.CFG line 1 'no ' refused: NO is not an IRQ number"});
  // An unknown character set is noted once the line is open; the call
  // runs in code page 437.
  EXPECT_EQ(
      logged(Read("POOL.CFG", ConfigLines("FOSSIL")), Read("DOOR.SYS", DoorSysLines()), "koi\x1b"),
      V{"unknown character set 'koi?' (cp437, utf8 or auto): call run in cp437"});
}

}  // namespace
}  // namespace kz
