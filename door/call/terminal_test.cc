#include "door/call/terminal.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "door/platform/local_screen.h"

namespace kz {
namespace {

// The caller's line and the call's checks as one log of what happened.
struct Recorder : CallerSink, CallGuards {
  bool onLine = true;
  std::vector<std::string> events;
  bool OnLine() const override { return onLine; }
  void Write(std::string_view bytes) override { events.push_back("send " + std::string(bytes)); }
  void CheckCarrier() override { events.push_back("carrier"); }
  void CheckTime() override { events.push_back("time"); }
  std::string ReadLine(std::string_view prompt, Align) override {
    events.push_back("read " + std::string(prompt));
    return "yes";
  }
  void Wait(double) override { events.push_back("wait"); }
  void ClearScreen() override { events.push_back("clear"); }
};

using Events = std::vector<std::string>;

// A line goes to the caller in one write, colour, text and line end
// together, and the carrier is checked once it is out; text left open is
// held until its line ends, and the time checks run at the line's end.
TEST(Terminal, ALineGoesOutWholeAndIsThenChecked) {
  LocalScreen screen;
  Recorder r;
  Terminal out(screen, r, r);
  out.UseColours(TerminalType::kAnsi);
  out.Text(Colour::kRed, "A: ");
  out.Line(Colour::kWhite, "B");
  EXPECT_EQ(r.events, (Events{"send \x1b[1;31;40m"
                              "A: \x1b[1;37;40mB\r\n",
                              "carrier", "time"}));
  EXPECT_EQ(screen.Row(1), "A: B");
}

// No caller on a line: the sysop's screen alone, nothing sent, no carrier.
TEST(Terminal, ALocalCallSendsNothing) {
  LocalScreen screen;
  Recorder r;
  r.onLine = false;
  Terminal out(screen, r, r);
  out.UseColours(TerminalType::kAnsi);
  out.Line(Colour::kWhite, "B");
  r.Send("x");
  EXPECT_EQ(r.events, (Events{"time"}));
  EXPECT_EQ(screen.Row(1), "B");
}

// Asking hands the prompt to line input and returns its answer.
TEST(Terminal, AskingReturnsTheAnswer) {
  LocalScreen screen;
  Recorder r;
  Terminal out(screen, r, r);
  EXPECT_EQ(out.Ask("Name? "), "YES");
  EXPECT_EQ(out.AskAsTyped("File? "), "yes");
  EXPECT_EQ(r.events, (Events{"read Name? ", "read File? "}));
}

}  // namespace
}  // namespace kz
