/*
 * Runs the opening of a call: the intro text file, the sysop's optional message, the configuration
 * prompt on a local call, and last the farewell line. Text reaches the caller through the output
 * layer's outLine, which is filled before a colour or line-end operation acts on it. The
 * configuration has to be read before the farewell is built, because it can replace the board and
 * sysop names used there.
 */
#include "door/play/intro.h"

#include "common/errors.h"
#include "common/files.h"
#include "common/text.h"
#include "door/call/input.h"
#include "door/call/local_screen.h"
#include "door/call/output.h"
#include "door/call/startup.h"

namespace kz {

namespace {

// The lines of a file the door cannot do without.
std::vector<std::string> ReadNeededFile(const char* name) {
  auto found = FindFile(name);
  if (!found) throw RunTimeError(kFileNotFound, std::string(name) + " not found");
  return ReadLines(*found);
}

// A leading x in the text is the centring mark and is not shown; a capital X is ordinary text.
void PutColoured(Door& d, const std::string& text, void (OutputLayer::*colour)()) {
  d.Out.outLine = text;
  (d.Out.*colour)();
  d.Out.Put();
}

}  // namespace

void ShowTextFile(Door& d, const std::vector<std::string>& lines) {
  // In ANSI mode the sysop's screen interprets the codes as a console ANSI
  // driver would, and the caller gets each line's bytes with its line end.
  bool ansi = d.call.terminal == Terminal::kAnsi;
  for (const std::string& line : lines) {
    if (ansi) {
      d.screen.WriteAnsi(line);
      d.screen.WriteAnsi("\r\n");
      // The raw bytes travel as the colour prefix of an empty outLine, so no centring is applied
      // and an x at the start of a line stays visible.
      d.Out.colourPrefix = line + "\r\n";
      d.Out.outLine.clear();
      d.Out.WriteInline();
    } else {
      d.Out.outLine = line;
      d.Out.Put();
    }
    Pause(d, 0.25);
  }
  if (d.call.localSession == 1) {
    d.Out.outLine.clear();
    d.Out.Put();
    d.Out.outLine = "    ";
    d.Out.WriteInline();
  }
  CheckCarrier(d);
  // Moves the sysop's screen only; the caller gets the prompt right after the last line of the
  // file.
  d.screen.Locate(24, 1);
  d.Out.outLine = std::string(29, ' ') + "**** Hit Return ****";
  d.Out.WriteRed();
  InputLine(d);
}

void LocalConfigPrompt(Door& d) {
  NewScreen(d);
  d.Out.Put();
  PutColoured(d, "xSYSOP ----  We will need the .CFG file entered here",
              &OutputLayer::WriteYellow);
  PutColoured(d, "xBefore we Proceed !", &OutputLayer::WriteYellow);
  d.Out.Put();
  PutColoured(d, "xREMEMBER This DOOR REACTS Differently at different times",
              &OutputLayer::WriteRed);
  PutColoured(d, "xof the week !  READ THE DOCS FOR SETUP !!", &OutputLayer::WriteRed);
  d.Out.Put();
  d.Out.outLine = "xCONFIG FILE NAME: ";
  InputLine(d);
  ReadConfig(d, Trim(d.input.inLine));
}

void IntroScreens(Door& d) {
  // A call on port 0 gets KZ.ANS even without an ANSI terminal; ShowTextFile looks at the terminal
  // alone and then writes it as plain lines.
  bool ansiFile = d.call.terminal == Terminal::kAnsi || d.call.comPort == 0;
  ShowTextFile(d, ReadNeededFile(ansiFile ? "KZ.ANS" : "KZ.BBS"));
  // Keeps a missing message apart from an empty one: an empty file still clears the screen and
  // asks for Return.
  std::optional<std::vector<std::string>> message;
  try {
    if (auto found = FindFile("TELLUSER.BBS")) message = ReadLines(*found);
  } catch (const NotAPlainFile&) {
    // Noted in the error log; the call goes on as without a message.
  }
  if (message) {
    std::vector<std::string>& lines = *message;
    NewScreen(d);
    for (const std::string& line : lines) {
      PutColoured(d, line, &OutputLayer::WriteYellow);
      Pause(d, 0.25);
    }
    d.Out.outLine = "xHit Return";
    InputLine(d);
  }
  if (d.call.localCall) LocalConfigPrompt(d);
  // Has to follow the prompt, which may bring in another sysop name, and precede the farewell,
  // which uses the first-name part.
  SplitSysopName(d);
  d.call.farewellLine = "Returning you to " + d.call.bbsName + ".  Now where is " +
                        d.call.sysopFirstName + " the SYSOP ...";
}

}  // namespace kz
