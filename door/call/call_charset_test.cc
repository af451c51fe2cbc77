#include "door/call/call_charset.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <deque>
#include <memory>
#include <vector>

#include "common/console.h"
#include "common/test_dir.h"
#include "door/call/door_options.h"
#include "door/call/startup.h"
#include "door/platform/charset_line.h"
#include "door/platform/charset_probe.h"
#include "door/platform/fake_host.h"
#include "door/platform/line.h"
#include "door/run_call.h"
#include "door/screens/test_pool.h"

namespace kz {
namespace {

// The request of a line on standard input and output.
LineRequest FossilRequest() {
  LineRequest r;
  r.kind = LineRequest::kFossil;
  return r;
}

using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

// A terminal on one row: it draws what it is sent (as UTF-8 or as code
// page 437), answers cursor reports when it can, and holds what its user
// typed before the probe began.
class TerminalLine : public Line {
 public:
  TerminalLine(bool utf8, bool answers, std::string typed)
      : utf8_(utf8), answers_(answers), in_(typed.begin(), typed.end()) {}

  std::string row = std::string(80, ' ');  // what the row shows
  int column = 1;                          // the cursor, from 1

  int Open(const LineRequest&) override { return 0; }
  void Send(std::string_view bytes) override {
    for (size_t i = 0; i < bytes.size(); ++i) {
      unsigned char c = static_cast<unsigned char>(bytes[i]);
      if (bytes.substr(i, 4) == "\x1b[6n") {
        i += 3;
        if (!answers_) continue;
        for (char a : "\x1b[5;" + std::to_string(column) + "R") in_.push_back(a);
      } else if (c == '\b') {
        if (column > 1) --column;
      } else if (utf8_ && (c & 0xC0) == 0x80) {
        continue;  // the rest of a character already drawn
      } else {
        row[column - 1] = c < 0x80 ? static_cast<char>(c) : '#';
        ++column;
      }
    }
  }
  bool DataWaiting() override { return !in_.empty(); }
  int ReadChar() override {
    if (in_.empty()) return -1;
    int c = static_cast<unsigned char>(in_.front());
    in_.pop_front();
    return c;
  }
  bool CarrierLost() override { return false; }
  void PurgeInput() override { in_.clear(); }
  void Close() override {}

 private:
  bool utf8_;
  bool answers_;
  std::deque<char> in_;
};

TEST(ProbeCharset, TheTerminalsAnswerDecidesAndTheScreenIsLeftAsFound) {
  struct Case {
    bool utf8, answers;
    Charset found;
  } cases[] = {
      {true, true, Charset::kUtf8},
      {false, true, Charset::kCp437},
      {false, false, Charset::kCp437},  // no answer
  };
  for (const auto& c : cases) {
    FakeHost host;
    host.KeepCarrier();
    TerminalLine term(c.utf8, c.answers, "S\xc3\xbc");  // typed before it began
    term.row.replace(0, 6, "Hello ");
    term.column = 7;
    ProbeResult r = ProbeCharset(host, term);
    EXPECT_EQ(r.charset, c.found) << c.utf8 << c.answers;
    EXPECT_EQ(r.typed, "S\xc3\xbc");  // kept for the call, not lost
    EXPECT_EQ(term.column, 7);
    EXPECT_EQ(term.row, "Hello" + std::string(75, ' '));
    if (c.answers) {
      EXPECT_LT(host.ElapsedSeconds(), 0.1);
    } else {
      EXPECT_NEAR(host.ElapsedSeconds(), kProbeSeconds, 0.01);
    }
  }
}

TEST(ProbeCharset, AClockStepDuringTheWaitMovesNotItsSecond) {
  // Summer time's end or a correction, either way: the second runs on the
  // steady clock, so an hour back neither stalls the call nor an hour on
  // cuts the wait short.
  for (double step : {-3600.0, 3600.0}) {
    FakeHost host({2026, 11, 1, 1, 59, 59});
    host.KeepCarrier();
    host.Elapse(0.25);
    host.JumpWallClock(step);
    TerminalLine term(false, false, "");  // never answers
    ProbeResult r = ProbeCharset(host, term);
    EXPECT_EQ(r.charset, Charset::kCp437) << step;
    EXPECT_NEAR(host.ElapsedSeconds(), kProbeSeconds, 0.01) << step;
  }
}

TEST(ProbeCharset, AnAnswerSplitOverWaitsStillCounts) {
  FakeHost host;
  host.KeepCarrier();
  host.CallerSends("\x1b[5;7R\x1b[5");
  host.Elapse(0.5);
  host.CallerSends(";8Rx");
  std::unique_ptr<Line> line = host.MakeLine(FossilRequest());
  line->Open(FossilRequest());
  ProbeResult r = ProbeCharset(host, *line);
  EXPECT_EQ(r.charset, Charset::kUtf8);
  EXPECT_EQ(r.typed, "");  // the x came after both answers: still waiting on the line
  EXPECT_EQ(line->ReadChar(), 'x');
  EXPECT_THAT(host.Sent(), StartsWith("\x1b[6n\xc3\xa9\x1b[6n"));
}

TEST(CharsetLine, Utf8SendsConvertedAndReadsDecodedPutBackFirst) {
  FakeHost host;
  host.KeepCarrier();
  host.CallerSends(
      "\xe2\x95\x94"
      "A\xe2\x82\xac"
      "B");  // ╔ A € B
  CharsetLine line(host.MakeLine(FossilRequest()), Charset::kUtf8);
  line.Open(FossilRequest());
  line.PutBack("\xc3\xbc");  // ü
  line.Send("\xc9\x1b[2J\r\n");
  EXPECT_EQ(host.Sent(), "╔\x1b[2J\x1b[H\r\n");
  std::vector<int> got;
  while (line.DataWaiting())
    if (int c = line.ReadChar(); c >= 0) got.push_back(c);
  EXPECT_EQ(got, (std::vector<int>{0x81, 0xC9, 'A', 'B'}));
}

TEST(DoorOptions, TheOptionComesFirstAndWinsOverTheVariable) {
  struct Case {
    std::vector<std::string> args;
    std::string variable, charset;
    std::vector<std::string> rest;
  } cases[] = {
      {{"--charset=utf8", "NODE1.CFG"}, "", "utf8", {"NODE1.CFG"}},
      {{"--charset", "utf8", "NODE1.CFG"}, "", "utf8", {"NODE1.CFG"}},
      {{"--charset=auto", "NODE1.CFG"}, "cp437", "auto", {"NODE1.CFG"}},
      {{"NODE1.CFG"}, "utf8", "utf8", {"NODE1.CFG"}},
      {{"LOCAL"}, "", "", {"LOCAL"}},
      {{}, "", "", {}},
      {{"MY", "POOL.CFG", "--charset=utf8"}, "", "", {"MY", "POOL.CFG", "--charset=utf8"}},
  };
  for (const auto& c : cases) {
    DoorOptions o = ParseDoorOptions(c.args, c.variable);
    EXPECT_EQ(o.charset, c.charset);
    EXPECT_EQ(o.args, c.rest);
    EXPECT_EQ(o.error, "");
  }
}

TEST(DoorOptions, ConnectTakesBothFormsAndAnEmptyTargetIsRefused) {
  EXPECT_EQ(ParseDoorOptions({"--connect", "127.0.0.1:4000", "N.CFG"}, "").connect,
            "127.0.0.1:4000");
  EXPECT_EQ(ParseDoorOptions({"--connect=127.0.0.1:4000", "N.CFG"}, "").args,
            std::vector<std::string>{"N.CFG"});
  EXPECT_EQ(ParseDoorOptions({"--connect=", "N.CFG"}, "").error, "--connect needs HOST:PORT");
}

// The character of every code point a UTF-8 call sends, back as the code
// page 437 byte a PC screen shows it with.
std::string Cp437Of(const std::string& utf8) {
  std::string out;
  for (size_t i = 0; i < utf8.size();) {
    unsigned char c = static_cast<unsigned char>(utf8[i]);
    int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    char32_t cp = n == 1 ? c : c & (0x3F >> (n - 1));
    for (int k = 1; k < n; ++k) cp = (cp << 6) | (utf8[i + k] & 0x3F);
    i += n;
    int byte = cp < 0x80 ? static_cast<int>(cp) : -1;
    for (int b = 1; b < 256 && byte < 0; ++b)
      if (Cp437CodePoint(static_cast<unsigned char>(b)) == cp) byte = b;
    out += static_cast<char>(byte < 0 ? '?' : byte);
  }
  return out;
}

// Where two long byte strings first differ ("" when they are equal).
std::string Difference(const std::string& a, const std::string& b) {
  if (a == b) return "";
  size_t i = 0;
  while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
  auto near = [&](const std::string& s) {
    return ::testing::PrintToString(s.substr(i < 20 ? 0 : i - 20, 60));
  };
  return "at byte " + std::to_string(i) + ": " + near(a) + " vs " + near(b);
}

// Without the home that follows each clear in a UTF-8 call.
std::string WithoutAddedHomes(std::string s) {
  for (size_t p = s.find("\x1b[2J\x1b[H"); p != std::string::npos; p = s.find("\x1b[2J\x1b[H", p))
    s.erase(p + 4, 3);
  return s;
}

// A remote ANSI caller's whole call: the intro with boxes and pictures, the
// scoreboard with an accented name, the pick screen, the end.
struct WholeCall {
  TestDir dir;
  FakeHost host;
  WholeCall() {
    const char* const cfg[13] = {"FOSSIL", "DOOR.SYS", "Fred C Smith", "The Den", "B.TXT",
                                 "B.ANS",  "1",        "17",           "TRUST",   "TUESDAY",
                                 "SUNDAY", "NO",       "COMMENT"};
    std::string config;
    for (const char* l : cfg) config += l + std::string("\r\n");
    dir.Write("POOL.CFG", config);
    std::string drop;
    for (int n = 1; n <= 52; ++n)
      drop += std::string(n == 1    ? "COM1:"
                          : n == 10 ? "JOHN SMITH"
                          : n == 19 ? "60"
                          : n == 20 ? "GR"
                                    : "x") +
              "\r\n";
    dir.Write("DOOR.SYS", drop);
    dir.Write("KZ.ANS", "\x1b[1;33m\xc9\xcd\xcd\xbb \x01\x16\x7f\xe1\r\n\x1b[2J\x1b[H\xba\xba\r\n");
    dir.Write("KZ-ZUZU.INS",
              "Pick \x81"
              "ber alles\r\n");
    dir.Write("NFL.TXT", NflBytes({"1", "Miami at Buffalo", "Chicago at Detroit"}));
    dir.Write("WEEK.NOW", " 1 \r\nCOMMENT\r\n 2 \r\n");
    dir.Write("WEEK1.DAT", "");
    dir.Write("KZ-ZUZU.DAT", "\"M\x9aLLER\",\" 12\"\r\n\"JANE DOE\",\" 9\"\r\n");
    dir.Write("WEEKLY.DAT", "\"M\x9aLLER\",\" 2\"\r\n");
    dir.Write("WEEKLY.WIN", "\"M\x9aLLER\",\"1\"\r\n");
  }
  // The call's caller script after the probe: through the intro, the
  // scoreboard, the instructions and the picks to the end.
  void Script() {
    for (const char* answer :
         {"\r", "S\r", "\r", "\r", "I\r", "\r", "T\r", "1\r", "2\r", "C\r", "\r", "E\r"})
      host.CallerSends(answer);
  }
  // `charset` empty: no option.
  std::string Run(const std::string& charset) {
    std::vector<std::string> args{"POOL.CFG"};
    if (!charset.empty()) args.insert(args.begin(), "--charset=" + charset);
    RunDoorCall(host, ParseDoorOptions(args, ""));
    return host.Sent();
  }
};

std::string CallBytes(const std::string& charset) {
  WholeCall call;
  call.Script();
  return call.Run(charset);
}

TEST(CallCharset, AUtf8CallShowsWhatACp437CallShows) {
  std::string cp437 = CallBytes("cp437");
  std::string utf8 = CallBytes("utf8");
  ASSERT_THAT(cp437, HasSubstr("M\x9aLLER"));  // the call reached the scoreboard
  ASSERT_THAT(cp437, HasSubstr("Choices [C]orrect"));
  EXPECT_THAT(utf8, HasSubstr("╔══╗ ☺▬⌂ß"));
  EXPECT_THAT(utf8, HasSubstr("MÜLLER"));
  EXPECT_EQ(Difference(WithoutAddedHomes(Cp437Of(utf8)), WithoutAddedHomes(cp437)), "");
  EXPECT_EQ(Difference(cp437, CallBytes("")), "");  // no setting: today's bytes
}

TEST(CallCharset, AutoAsksAnAnsiCallersTerminal) {
  const std::string probe = "\x1b[6n\xc3\xa9\x1b[6n";
  struct Case {
    std::string answer;  // what the terminal sends back
    std::string cleanUp;
    std::string same;  // the call it then equals
  } cases[] = {
      {"\x1b[3;1R\x1b[3;2R", "\b \b", "utf8"},
      {"\x1b[3;1R\x1b[3;3R", "\b\b  \b\b", "cp437"},
  };
  for (const auto& c : cases) {
    WholeCall call;
    call.host.CallerSends(c.answer);
    call.Script();
    EXPECT_EQ(Difference(call.Run("auto"), probe + c.cleanUp + CallBytes(c.same)), "") << c.same;
  }
  // A terminal that never answers: cp437 after the wait, and the Return
  // typed during the probe answers the intro as it would have.
  WholeCall call;
  call.host.CallerSends("\r");
  call.host.Elapse(3);
  for (const char* answer :
       {"S\r", "\r", "\r", "I\r", "\r", "T\r", "1\r", "2\r", "C\r", "\r", "E\r"})
    call.host.CallerSends(answer);
  EXPECT_EQ(Difference(call.Run("AUTO"), probe + "\b\b  \b\b" + CallBytes("cp437")), "");
  EXPECT_GE(call.host.ElapsedSeconds(), kProbeSeconds);
}

TEST(CallCharset, AutoLeavesPlainAndLocalCallsAloneAndAnUnknownWordIsLogged) {
  {
    WholeCall call;
    std::string drop = call.dir.Read("DOOR.SYS");
    drop.replace(drop.find("GR"), 2, "NG");  // no ANSI
    call.dir.Write("DOOR.SYS", drop);
    call.dir.Write("KZ.BBS", "xHELLO\r\n");
    call.Script();
    EXPECT_THAT(call.Run("auto"), Not(HasSubstr("\x1b[6n")));
  }
  WholeCall call;
  call.Script();
  EXPECT_EQ(Difference(call.Run("latin1"), CallBytes("cp437")), "");
  EXPECT_THAT(call.dir.Read("KZ-ZUZU.ERR"),
              HasSubstr("unknown character set 'latin1' (cp437, utf8 or auto): call run in cp437"));
}

// The note of an unknown word is a warning: an error log that cannot take
// it does not end the call.
TEST(CallCharset, AnUnknownWordGoesOnWhenTheLogCannotBeWritten) {
  WholeCall call;
  ASSERT_EQ(mkdir("KZ-ZUZU.err", 0755), 0);
  call.Script();
  EXPECT_EQ(Difference(call.Run("latin1"), CallBytes("cp437")), "");
}

}  // namespace
}  // namespace kz
