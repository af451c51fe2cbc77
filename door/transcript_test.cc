// The transcript guard: scripted whole calls of the door, each compared
// byte for byte with a recorded transcript under testdata/transcripts/
// (every byte sent to the caller, the sysop's screen at the end of the
// call, and every pool file the call left). The transcripts record what the
// door does, so that a change of its code that should show nothing shows
// nothing. A change meant to alter what a call shows re-records the calls
// it alters, from the build under test:
//
//   KZ_RECORD_TRANSCRIPTS=1 build/door/door_test --gtest_filter='Calls/Transcript*'
//
// Only RunCall, the fake host and the screen it is shown are used, so the
// scripts outlive any reshaping of the door's inner parts.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "common/config.h"
#include "common/files.h"
#include "common/schedule_file.h"
#include "common/test_dir.h"
#include "common/test_records.h"
#include "door/call/startup.h"
#include "door/call/test_door_sys.h"
#include "door/platform/fake_host.h"
#include "door/platform/local_screen.h"
#include "door/run_call.h"

namespace kz {
namespace {

// A fake host that keeps the sysop's screen as last shown.
class RecordingHost : public FakeHost {
 public:
  using FakeHost::FakeHost;
  void Show(const LocalScreen& screen) override { screen_ = screen; }
  const LocalScreen& screen() const { return screen_; }

 private:
  LocalScreen screen_;
};

// One step of a call's script.
struct Act {
  enum Kind { kCaller, kSysopKey, kSysopText, kIdle, kHangUp } kind;
  std::string text;  // kCaller, kSysopText: the bytes
  Key key = Key::None;
  double seconds = 0;  // kIdle
};
Act Caller(std::string bytes) { return {Act::kCaller, std::move(bytes)}; }
Act Sysop(Key key) { return {Act::kSysopKey, "", key}; }
Act SysopTypes(std::string text) { return {Act::kSysopText, std::move(text)}; }
Act Idle(double seconds) { return {Act::kIdle, "", Key::None, seconds}; }
Act HangUp() { return {Act::kHangUp, ""}; }

// The pool's configuration file: 13 lines, then the locked-out names.
std::string Config(const std::string& dropFile = "DOOR.SYS", const std::string& computer = "NO",
                   const std::string& lockedOut = "", const std::string& trust = "JANE DOE") {
  const std::string lines[13] = {"FOSSIL", dropFile, "Fred C Smith", "The Den", "B.TXT",
                                 "B.ANS",  "1",      "17",           trust,     "TUESDAY",
                                 "SUNDAY", computer, "Good luck!"};
  std::string s;
  for (const std::string& l : lines) s += l + "\r\n";
  if (!lockedOut.empty()) s += lockedOut + "\r\n";
  return s;
}

std::string Nfl() {
  std::string nfl;
  for (const char* r :
       {"1", "Miami at Buffalo", "Chicago at Detroit", "Denver at Seattle", "2",
        "Dallas at Houston", "Tampa at Atlanta", "3", "Green Bay at Chicago", "New York at Boston"})
    nfl += ScheduleRecordBytes(r);
  return nfl;
}

using Files = std::map<std::string, std::string>;

// Week 1 open, ANN and BOB have played.
Files Week1() {
  return {{"WEEK.NOW", " 1 \r\nCOMMENT\r\n 2 \r\n"},
          {"WEEK1.DAT", Records({{"ANN", "120"}, {"BOB", "221"}})}};
}

// Week 1 is over and its results are due.
Files Week1Due() {
  Files f = Week1();
  f["WEEK.NOW"] = " 1 \r\nNEED UPDATE\r\n 9 \r\n";
  return f;
}

// Week 2 open after a scored week 1 (scores of ANN 2, BOB 1, JOHN SMITH 3).
Files Week2() {
  return {{"WEEK.NOW", " 2 \r\nUSER UPDATED\r\n 1 \r\n"},
          {"WEEK2.DAT", Records({{"ANN", "12"}})},
          {"WEEK1.BAK", Records({{"ANN", "110"}, {"BOB", "222"}, {"JOHN SMITH", "120"}})},
          {"KZ-ZUZU.DAT", Records({{"JOHN SMITH", " 3"}, {"ANN", " 2"}, {"BOB", " 1"}})},
          {"WEEKLY.DAT", Records({{"JOHN SMITH", " 3"}, {"ANN", " 2"}, {"BOB", " 1"}})},
          {"WEEKLY.WIN", Records({{"JOHN SMITH", "1"}})},
          {"KZ-ZUZU.LOG",
           "JANE DOE Updating Zuzu on 09-18-2024 12:00:40  *WEEK*= 1\r\n\r\n"
           "               Miami                at              Buffalo  1\r\n"
           "               Chicago              at              Detroit  2\r\n"
           "               Denver               at              Seattle  0\r\n"
           "*END*\r\n"}};
}

Files With(Files f, const Files& more) {
  for (const auto& [k, v] : more) f[k] = v;
  return f;
}

// One scripted call: the pool's files beyond the common ones, the command
// line, the fake start time and what the caller and the sysop do.
struct Script {
  const char* name;
  Files files;
  std::vector<std::string> args;
  DateTime start;
  std::vector<Act> acts;
};

// Scripts print as their names in test reports.
void PrintTo(const Script& script, std::ostream* os) { *os << script.name; }

const DateTime kWed{2024, 9, 11, 12, 0, 0};  // a Wednesday noon: the door is open
const DateTime kMon{2024, 9, 9, 12, 0, 0};   // a Monday: closed
const std::vector<std::string> kCfg = {"POOL.CFG"};

Files CallBy(const std::string& name, Files f = Week1(), int minutes = 60,
             const std::string& mode = "GR") {
  f["DOOR.SYS"] = DoorSysBytes(name, minutes, mode);
  return f;
}

const Script kScripts[] = {
    {"menu_exit", CallBy("JOHN SMITH"), kCfg, kWed, {Caller("\rE\r")}},
    {"menu_unknown_choices", CallBy("JOHN SMITH"), kCfg, kWed, {Caller("\rX\rTEAMS\r\rR\rE\r")}},
    {"instructions", CallBy("JOHN SMITH"), kCfg, kWed, {Caller("\rI\r\rE\r")}},
    {"view_week", CallBy("JOHN SMITH"), kCfg, kWed, {Caller("\rV\r\rE\r")}},
    {"picks", CallBy("JOHN SMITH"), kCfg, kWed, {Caller("\rT\r1\r2\r0\rC\rE\r")}},
    {"picks_reentered",
     CallBy("JOHN SMITH"),
     kCfg,
     kWed,
     {Caller("\rT\r1\r7\r\r2\r0\rR\r2\r2\r2\rC\rT\rV\r\rE\r")}},
    {"picks_type_ahead", CallBy("JOHN SMITH"), kCfg, kWed, {Caller("\rT;1;2;1\rC\rE\r")}},
    {"first_call_of_pool", CallBy("JOHN SMITH", {}), kCfg, kWed, {Caller("\rT\r1\r1\r1\rC\rE\r")}},
    {"already_played", CallBy("ANN"), kCfg, kWed, {Caller("\r")}},
    {"scoreboards", CallBy("JOHN SMITH", Week2()), kCfg, kWed, {Caller("\rS\r\r\rE\r")}},
    {"review", CallBy("JOHN SMITH", Week2()), kCfg, kWed, {Caller("\rR\r0\rR\r1\r\rR\r2\rE\r")}},
    {"review_no_bet", CallBy("CAL", Week2()), kCfg, kWed, {Caller("\rR\r1\r\rE\r")}},
    {"door_closed", CallBy("JOHN SMITH", Week2()), kCfg, kMon, {Caller("\r\r\r")}},
    {"locked_out",
     With(CallBy("BAD GUY"), {{"POOL.CFG", Config("DOOR.SYS", "NO", "bad guy")}}),
     kCfg,
     kWed,
     {Caller("\r")}},
    {"not_ready", CallBy("JOHN SMITH", Week1Due()), kCfg, kWed, {Caller("\r")}},
    {"results_entry",
     CallBy("JANE DOE", Week1Due()),
     kCfg,
     kWed,
     {Caller("\rY\rYES\r1\r2\r2\rR\r1\r2\r0\rC\rS\r\r\rE\r")}},
    {"results_computer_plays",
     With(CallBy("Fred C Smith", Week1Due()), {{"POOL.CFG", Config("DOOR.SYS", "YES")}}),
     kCfg,
     kWed,
     {Caller("\ry\ryes\r2\r2\r1\rC\rE\r")}},
    {"results_declined", CallBy("JANE DOE", Week1Due()), kCfg, kWed, {Caller("\rN\r")}},
    {"results_by_anyone_warned",
     With(CallBy("JOHN SMITH", Week1Due()), {{"POOL.CFG", Config("DOOR.SYS", "NO", "", "TRUST")}}),
     kCfg,
     kWed,
     {Caller("\rY\rNO\r")}},
    {"time_warning",
     CallBy("JOHN SMITH", Week1(), 3),
     kCfg,
     kWed,
     {Caller("\r"), Idle(70), Caller("V\r\r"), Idle(40), Caller("I\r\rE\r")}},
    {"time_limit",
     CallBy("JOHN SMITH", Week1(), 2),
     kCfg,
     kWed,
     {Caller("\r"), Idle(100), Caller("I\r")}},
    {"idle_timeout", CallBy("JOHN SMITH"), kCfg, kWed, {Caller("\r"), Idle(400)}},
    {"carrier_lost", CallBy("JOHN SMITH"), kCfg, kWed, {Caller("\rT\r1\r"), HangUp()}},
    {"sysop_chat",
     CallBy("JOHN SMITH"),
     kCfg,
     kWed,
     {Caller("\rT"), Sysop(Key::F7), Idle(1), Caller("hello sysop\r"), Idle(1),
      SysopTypes(
          "hi there, this answer is long enough for a short word to cross column seventy-two"),
      Idle(1), Sysop(Key::Esc), Idle(1), Caller("\rE\r")}},
    {"sysop_keys",
     CallBy("JOHN SMITH"),
     kCfg,
     kWed,
     {Caller("\r"), Sysop(Key::Up), Sysop(Key::Up), Sysop(Key::Down), Idle(1), Sysop(Key::F10)}},
    {"error_trap",
     With(CallBy("JOHN SMITH"), {{"KZ-ZUZU.INS", "<delete>"}}),
     kCfg,
     kWed,
     {Caller("\rI\r")}},
    {"plain_caller",
     With(CallBy("JOHN SMITH", Week2(), 60, "NG"), {{"TELLUSER.BBS",
                                                     "xNews of the week\r\n"
                                                     "Play fair.\r\n"}}),
     kCfg,
     kWed,
     {Caller("\r\rT\r1\r2\rC\rS\r\r\rE\r")}},
    {"door32_sys",
     {{"POOL.CFG", Config("DOOR32.SYS")},
      {"DOOR32.SYS",
       "2\r\n0\r\n38400\r\nThe Den\r\n7\r\nJohn Smith\r\nJohnny\r\n10\r\n45\r\n1\r\n"
       "1\r\n"},
      {"WEEK.NOW", " 1 \r\nCOMMENT\r\n 2 \r\n"},
      {"WEEK1.DAT", ""}},
     kCfg,
     kWed,
     {Caller("\rT\r2\r2\r2\rC\rE\r")}},
    {"local_call",
     Week1Due(),
     {"LOCAL"},
     kWed,
     {SysopTypes("\rPOOL.CFG\rY\rYES\r1\r1\r1\rC\rS\r\r\rE\r")}},
    {"no_command_line", Week1(), {}, kWed, {SysopTypes("y\rPOOL.CFG\rV\r\rE\r")}},
};

// Bytes as a reviewable text: printable ASCII as is (the backslash
// doubled), every other byte as \xNN, and a line break after each CR LF.
std::string Escaped(std::string_view bytes) {
  std::string out;
  for (size_t i = 0; i < bytes.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(bytes[i]);
    if (c == '\\') {
      out += "\\\\";
    } else if (c >= 0x20 && c < 0x7f) {
      out += static_cast<char>(c);
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      out += hex;
    }
    if (c == '\n' && i > 0 && bytes[i - 1] == '\r') out += '\n';
  }
  if (!out.empty() && out.back() != '\n') out += '\n';
  return out;
}

// The sysop's screen: each row's text, then its colours as runs of
// foreground/background*count.
std::string ScreenText(const LocalScreen& s) {
  std::ostringstream out;
  for (int r = 1; r <= LocalScreen::kRows; ++r) {
    std::string text;
    for (int c = 1; c <= LocalScreen::kCols; ++c) text += static_cast<char>(s.At(r, c).ch);
    text.erase(text.find_last_not_of(' ') + 1);
    std::string line = Escaped(text);
    if (!line.empty()) line.pop_back();
    char num[8];
    std::snprintf(num, sizeof num, "%02d", r);
    out << num << " |" << line << "\n   ";
    for (int c = 1; c <= LocalScreen::kCols;) {
      const LocalScreen::Cell& cell = s.At(r, c);
      int n = 0;
      while (c + n <= LocalScreen::kCols && s.At(r, c + n).colour == cell.colour &&
             s.At(r, c + n).background == cell.background)
        ++n;
      out << ' ' << int(cell.colour) << '/' << int(cell.background) << '*' << n;
      c += n;
    }
    out << "\n";
  }
  out << "cursor " << s.CursorRow() << "," << s.CursorCol() << "\n";
  return out.str();
}

// The common pool: schedule, intro files, instructions, configuration.
Files CommonFiles() {
  return {{"NFL.TXT", Nfl()},
          {"KZ.ANS", "\x1b[1;33mWELCOME TO THE POOL\x1b[0m\r\nxcentred?\r\n"},
          {"KZ.BBS", "WELCOME TO THE POOL\r\nxA centred line\r\n"},
          {"KZ-ZUZU.INS", "Pick the winner of every game.\r\nxGood luck\r\n"},
          {"POOL.CFG", Config()}};
}

// Runs one script in a fresh pool; the whole transcript of the call.
std::string RunScript(const Script& script) {
  TestDir dir;
  Files setUp = With(CommonFiles(), script.files);
  for (const auto& [name, bytes] : setUp)
    if (bytes != "<delete>") dir.Write(name, bytes);
  RecordingHost host(script.start);
  for (const Act& a : script.acts) {
    switch (a.kind) {
      case Act::kCaller:
        host.CallerSends(a.text);
        break;
      case Act::kSysopKey:
        host.SysopPresses(a.key);
        break;
      case Act::kSysopText:
        host.SysopTypes(a.text);
        break;
      case Act::kIdle:
        host.Elapse(a.seconds);
        break;
      case Act::kHangUp:
        host.CallerHangsUp();
        break;
    }
  }
  int status = RunCall(host, script.args);

  std::ostringstream out;
  char took[32];  // to a tenth of a second: polls without a wait each count a millisecond
  std::snprintf(took, sizeof took, "%.1f", host.ElapsedSeconds());
  out << "== exit status " << status << ", " << took << " s of fake time\n";
  out << "== sent to the caller\n" << Escaped(host.Sent());
  out << "== the sysop's screen\n" << ScreenText(host.screen());
  std::map<std::string, std::string> after;
  for (const auto& e : std::filesystem::directory_iterator(dir.path()))
    after[e.path().filename().string()] = ReadFile(e.path().string());
  for (const auto& [name, bytes] : setUp)
    if (bytes != "<delete>" && !after.count(name)) out << "== file " << name << " deleted\n";
  for (const auto& [name, bytes] : after) {
    auto was = setUp.find(name);
    if (was != setUp.end() && was->second == bytes) {
      out << "== file " << name << " unchanged\n";
    } else {
      out << "== file " << name << "\n" << Escaped(bytes);
    }
  }
  return out.str();
}

std::string GoldenPath(const std::string& name) {
  return std::string(KZ_TRANSCRIPTS) + "/" + name + ".txt";
}

// The first differing line and a few after it, from both sides.
std::string ShortDiff(const std::string& want, const std::string& got) {
  auto lines = [](const std::string& s) {
    std::vector<std::string> v;
    std::istringstream in(s);
    for (std::string l; std::getline(in, l);) v.push_back(l);
    return v;
  };
  std::vector<std::string> a = lines(want), b = lines(got);
  size_t i = 0;
  while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
  std::ostringstream out;
  out << "first difference at line " << i + 1 << "\n";
  for (size_t k = i; k < i + 4 && k < a.size(); ++k) out << "- " << a[k] << "\n";
  for (size_t k = i; k < i + 4 && k < b.size(); ++k) out << "+ " << b[k] << "\n";
  return out.str();
}

class Transcript : public testing::TestWithParam<Script> {};

TEST_P(Transcript, SameAsRecorded) {
  const Script& script = GetParam();
  std::string got = RunScript(script);
  const char* record = std::getenv("KZ_RECORD_TRANSCRIPTS");
  if (record && std::string(record) == "1") {
    std::filesystem::create_directories(KZ_TRANSCRIPTS);
    FILE* f = std::fopen(GoldenPath(script.name).c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(got.data(), 1, got.size(), f);
    std::fclose(f);
    return;
  }
  auto found = FindFile(GoldenPath(script.name));
  ASSERT_TRUE(found) << "no transcript " << GoldenPath(script.name)
                     << " (KZ_RECORD_TRANSCRIPTS=1 records it)";
  std::string want = ReadFile(*found);
  EXPECT_TRUE(want == got) << script.name << ": " << ShortDiff(want, got);
}

INSTANTIATE_TEST_SUITE_P(Calls, Transcript, testing::ValuesIn(kScripts),
                         [](const testing::TestParamInfo<Script>& p) { return p.param.name; });

}  // namespace
}  // namespace kz
