#include "door/screens/intro.h"

#include "common/errors.h"
#include "common/files.h"
#include "common/text.h"
#include "door/call/call_setup.h"
#include "door/call/caller_terminal.h"
#include "door/call/door.h"
#include "door/call/door_guards.h"
#include "door/call/output.h"
#include "door/call/startup.h"
#include "door/call/status_rows.h"
#include "door/call/terminal.h"
#include "door/platform/local_screen.h"

namespace kz {

namespace {

// The lines of a file the door cannot do without.
std::vector<std::string> ReadNeededFile(const char* name) {
  auto found = FindFile(name);
  if (!found) throw RunTimeError(kFileNotFound, std::string(name) + " not found");
  return ReadLines(*found);
}

}  // namespace

void ShowTextFile(Terminal& out, CallGuards& guards, LocalScreen& screen, const CallSetup& call,
                  const std::vector<std::string>& lines) {
  // In ANSI mode the sysop's screen interprets the codes as a console ANSI
  // driver would, and the caller gets each line's bytes with its line end.
  bool ansi = call.terminal == TerminalType::kAnsi;
  for (const std::string& line : lines) {
    if (ansi) {
      screen.WriteAnsi(line);
      screen.WriteAnsi("\r\n");
      out.Raw(line + "\r\n");
    } else {
      out.Line(line, Align::kMarked);
    }
    guards.Wait(0.25);
  }
  if (!CallerOnLine(call)) {
    out.Line();
    out.Text("    ");
  }
  guards.CheckCarrier();
  screen.Locate(status_rows::kTop, 1);  // "Hit Return" over the status rows
  out.Text(Colour::kRed, std::string(29, ' ') + "**** Hit Return ****");
  out.Ask();
}

std::string AskConfigName(Terminal& out) {
  out.NewScreen();
  out.EndLine();
  out.Centred(Colour::kYellow, "SYSOP ----  We will need the .CFG file entered here");
  out.Centred(Colour::kYellow, "Before we Proceed !");
  out.EndLine();
  out.Centred(Colour::kRed, "REMEMBER This DOOR REACTS Differently at different times");
  out.Centred(Colour::kRed, "of the week !  READ THE DOCS FOR SETUP !!");
  out.EndLine();
  return Trim(out.AskAsTyped("CONFIG FILE NAME: ", Align::kCentre));
}

Screen IntroScreens(Door& d) {
  bool ansiFile = d.call.terminal == TerminalType::kAnsi || !CallerOnLine(d.call);
  ShowTextFile(d.Out, d.guards, d.console.Screen(), d.call,
               ReadNeededFile(ansiFile ? "KZ.ANS" : "KZ.BBS"));
  std::optional<std::vector<std::string>> message;
  try {
    if (auto found = FindFile("TELLUSER.BBS")) message = ReadLines(*found);
  } catch (const NotAPlainFile&) {
    // Noted in the error log; the call goes on as without a message.
  }
  if (message) {
    std::vector<std::string>& lines = *message;
    d.Out.NewScreen();
    for (const std::string& line : lines) {
      d.Out.Line(Colour::kYellow, line, Align::kMarked);
      d.guards.Wait(0.25);
    }
    d.Out.Ask("Hit Return", Align::kCentre);
  }
  if (d.call.localCall && ReadConfig(d, AskConfigName(d.Out)) == StartOutcome::kEnd)
    return Screen::kQuit;
  d.call.farewellLine = "Returning you to " + d.call.bbsName + ".  Now where is " +
                        d.call.sysopFirstName + " the SYSOP ...";
  return Screen::kMenu;
}

}  // namespace kz
