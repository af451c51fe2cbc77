// What the caller and the sysop see of a call, line by line: the door's one
// way to write to both.
#pragma once

#include <string>
#include <string_view>

#include "door/call/caller_terminal.h"

namespace kz {

class LocalScreen;

// The centring mark of the intro, message and instruction files: a line
// that begins with it is centred.
inline constexpr char kCentreMark = 'x';

// What clears the caller's screen (a new screen, a chat's start).
inline constexpr char kClearScreenCode[] = "\x1b[2J";

// The six colours the door writes in.
enum class Colour { kBlue, kGreen, kRed, kMagenta, kYellow, kWhite };

// Where a text stands on its line. kMarked is the intro, message and
// instruction files' own rule: a line that begins with "x" is centred
// without it.
enum class Align { kLeft, kCentre, kMarked };

// The caller's side of a Terminal: whether a caller is on a line, the
// bytes held for them until their line ends, and one write to them.
class CallerSink {
 public:
  virtual ~CallerSink() = default;
  // True when a caller is on a line (CallerOnLine).
  virtual bool OnLine() const = 0;
  // Bytes for a remote caller in one write, after what is held for them
  // (nothing is written when there is nothing to send).
  void Send(std::string_view bytes);
  // Bytes held for a remote caller until the next Send.
  void Hold(std::string_view bytes);

 protected:
  // Writes `bytes` to the caller at once, waiting no longer than the call
  // lasts.
  virtual void Write(std::string_view bytes) = 0;

 private:
  std::string held_;  // what a remote caller is still to get: a line goes
                      // out in one write at its end
};

// What a Terminal checks and hands on to the call: the carrier after a line
// goes out, the time limit and its warning after every write, line input,
// waits, and the sysop's screen with its status rows.
class CallGuards {
 public:
  virtual ~CallGuards() = default;
  // Ends the call when a remote caller's carrier is gone.
  virtual void CheckCarrier() = 0;
  // Ends the call once its time is up; warns in its last three minutes.
  virtual void CheckTime() = 0;
  // Line input: `prompt` written, one answer returned as typed.
  virtual std::string ReadLine(std::string_view prompt, Align align) = 0;
  // Waits `seconds`, the sysop's keys served meanwhile.
  virtual void Wait(double seconds) = 0;
  // Clears the sysop's screen and redraws its status rows.
  virtual void ClearScreen() = 0;
};

// A call's output to the sysop's screen and to a remote caller. Every
// write runs the call's checks (carrier, time limit, time warning).
class Terminal {
 public:
  // The terminal on the sysop's `screen` and the caller's `caller`, running
  // `guards`.
  Terminal(LocalScreen& screen, CallerSink& caller, CallGuards& guards)
      : screen_(screen), caller_(caller), guards_(guards) {}

  // A whole line in `colour`.
  void Line(Colour colour, std::string_view text, Align align = Align::kLeft);
  // A whole line in the colour in use (an empty line when `text` is).
  void Line(std::string_view text = "", Align align = Align::kLeft);
  // A whole line in `colour`, centred on 80 columns.
  void Centred(Colour colour, std::string_view text);
  // Text in `colour`, the line left open.
  void Text(Colour colour, std::string_view text, Align align = Align::kLeft);
  // Text in the colour in use, the line left open.
  void Text(std::string_view text);
  // Ends the line left open (its text, when a check repeated it).
  void EndLine();
  // Clears both screens (the caller receives ESC [2J and CR LF) and redraws
  // the sysop's status rows.
  void NewScreen();
  // Shows `prompt` (in the colour in use) and returns the answer upper-cased.
  std::string Ask(std::string_view prompt = "", Align align = Align::kLeft);
  // Shows `prompt` and returns the answer as typed (a file name keeps its case).
  std::string AskAsTyped(std::string_view prompt, Align align = Align::kLeft);
  // `prompt` in `colour`, then Ask.
  std::string Ask(Colour colour, std::string_view prompt, Align align = Align::kLeft);
  // Waits `seconds`, the call's checks and the sysop's keys served
  // meanwhile (the guards' Wait).
  void Wait(double seconds);
  // Bytes for the caller as they are (an ANSI file's line), nothing shown.
  void Raw(std::string_view bytes);

  // Colour codes for `terminal`: ANSI codes, or none for a plain terminal.
  void UseColours(TerminalType terminal);
  // The code an ANSI caller receives for `colour` (empty for a plain one).
  const std::string& ColourCode(Colour colour) const;

  // For line input (the guards' ReadLine) only: the prompt written, the line
  // open.
  void Prompt(std::string_view prompt, Align align);
  // For line input: a character echoed, kept as the open line's text.
  void Echoed(std::string_view ch);
  // For line input: the answer ended (the line ends) / the state cleared.
  void AnswerEnded();
  void Forget();
  // For the interruptions (a chat, the time warning, the time limit):
  // the open line's text, taken away.
  std::string TakeOpenText();
  // The last text written again in `colour`, left open (the time limit
  // repeats the line it ended).
  void Again(Colour colour);
  // The last text written again as a line (the time warning repeats it).
  void AgainAsLine();

 private:
  // Writes pending_ as a whole line (left open when open_), then runs the
  // per-output checks.
  void Put();
  // Writes pending_ without a line end, after prefix_ for the caller.
  void WriteInline();
  void WriteIn(Colour colour);
  // Centres pending_ as `align` asks.
  void ApplyAlign(Align align);

  LocalScreen& screen_;   // the sysop's screen
  CallerSink& caller_;    // the caller, when on a line
  CallGuards& guards_;    // the call's checks, input and waits
  std::string pending_;   // the text the next write shows (and the checks repeat)
  bool open_ = false;     // the next Put leaves the line open
  std::string prefix_;    // sent to the caller just before pending_
  std::string codes_[6];  // the caller's colour codes, by Colour
};

}  // namespace kz
