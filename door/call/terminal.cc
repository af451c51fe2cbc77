/*
 * Writes text to both sides of a call: to the sysop's screen at once, to the caller's line in
 * pieces held until a send. Text is placed in pending_ and its colour code in prefix_; WriteInline
 * writes them and leaves the line unfinished, while Put ends the line unless open_ is set and runs
 * the guards' checks. Text that Echoed leaves in pending_ can be taken by a chat and written again
 * afterwards.
 */
#include "door/call/terminal.h"

#include "common/console.h"
#include "common/text.h"
#include "door/call/status_rows.h"
#include "door/platform/local_screen.h"

namespace kz {

namespace {

// The six colours: local foreground and the code an ANSI caller receives.
struct ColourEntry {
  int fg;
  const char* code;
};
// Colour's values index this table and codes_, so the order here must match that enum.
constexpr ColourEntry kColours[6] = {
    {kPcLightBlue, "[1;34;40m"},    {kPcLightGreen, "[1;32;40m"}, {kPcLightRed, "[1;31;40m"},
    {kPcLightMagenta, "[1;35;40m"}, {kPcYellow, "[1;33;40m"},     {kPcWhite, "[1;37;40m"},
};

}  // namespace

// Held bytes go out ahead of `bytes`, which keeps the order on the line; an empty `bytes`
// therefore flushes what is held.
void CallerSink::Send(std::string_view bytes) {
  if (!OnLine()) return;
  if (held_.empty()) {
    if (!bytes.empty()) Write(bytes);
    return;
  }
  held_ += bytes;
  std::string all = std::move(held_);
  // Emptied before Write, so the same bytes are not sent twice if Write throws or leads back here.
  held_.clear();
  Write(all);
}

void CallerSink::Hold(std::string_view bytes) {
  if (OnLine()) held_ += bytes;
}

void Terminal::Wait(double seconds) { guards_.Wait(seconds); }

void Terminal::ApplyAlign(enum Align align) {
  if (align == Align::kLeft) return;
  // Only a text that begins with the mark is centred, and the mark is removed first so that it
  // does not count in the width.
  if (align == Align::kMarked) {
    if (pending_.empty() || pending_[0] != kCentreMark) return;
    pending_.erase(0, 1);
  }
  pending_.insert(0, CentreBlanks(pending_.size()), ' ');
}

void Terminal::Put() {
  // Read and cleared first, so a line written from within the checks below ends normally.
  bool open = open_;
  open_ = false;
  screen_.Write(pending_);
  if (!open) screen_.NewLine();
  if (caller_.OnLine()) {
    // The colour, the text and the line end go out together; the carrier
    // is checked once the line is out.
    caller_.Hold(prefix_);
    prefix_.clear();
    caller_.Hold(pending_);
    if (!open) {
      caller_.Send("\r\n");
      guards_.CheckCarrier();
    }
  }
  // The checks run while pending_ still holds the text just written: the
  // time-limit and warning texts repeat it.
  guards_.CheckTime();
  pending_.clear();
  open_ = false;
}

void Terminal::WriteInline() {
  screen_.Write(pending_);
  // Held until the line ends or the door waits (CheckCarrier sends it).
  caller_.Hold(prefix_);
  caller_.Hold(pending_);
  pending_.clear();
  prefix_.clear();
}

void Terminal::WriteIn(Colour colour) {
  int index = static_cast<int>(colour);
  screen_.SetColour(kColours[index].fg, kPcBlack);
  // Empty for a caller without ANSI: the colour then changes on the sysop's screen only.
  prefix_ = codes_[index];
  WriteInline();
}

void Terminal::Line(Colour colour, std::string_view text, enum Align align) {
  Text(colour, text, align);
  // Text has already written and emptied pending_, so Put adds just the line end.
  Put();
}

void Terminal::Line(std::string_view text, enum Align align) {
  pending_ = text;
  ApplyAlign(align);
  Put();
}

void Terminal::Centred(Colour colour, std::string_view text) { Line(colour, text, Align::kCentre); }

void Terminal::Text(Colour colour, std::string_view text, enum Align align) {
  pending_ = text;
  ApplyAlign(align);
  WriteIn(colour);
}

void Terminal::Text(std::string_view text) {
  pending_ = text;
  WriteInline();
}

void Terminal::EndLine() { Put(); }

void Terminal::Raw(std::string_view bytes) {
  // Sent as the prefix with no text, the bytes reach the caller but not the sysop's screen.
  prefix_ = bytes;
  pending_.clear();
  WriteInline();
}

std::string Terminal::Ask(std::string_view prompt, enum Align align) {
  return Upper(guards_.ReadLine(prompt, align));
}

std::string Terminal::AskAsTyped(std::string_view prompt, enum Align align) {
  return guards_.ReadLine(prompt, align);
}

std::string Terminal::Ask(Colour colour, std::string_view prompt, enum Align align) {
  Text(colour, prompt, align);
  return Ask();
}

void Terminal::Prompt(std::string_view prompt, enum Align align) {
  pending_ = prompt;
  ApplyAlign(align);
  // Makes Put leave the cursor behind the prompt and only hold the text for the caller; the time
  // check still runs.
  open_ = true;
  Put();
}

// Records the character without writing it. Each call replaces the last, so after "A" and "B" a
// chat finds only "B" to restore.
void Terminal::Echoed(std::string_view ch) {
  pending_ = ch;
  open_ = true;
}

void Terminal::AnswerEnded() {
  // Emptied first, or Put would write the last echoed character again.
  pending_.clear();
  open_ = false;
  Put();
}

void Terminal::Forget() {
  open_ = false;
  pending_.clear();
  prefix_.clear();
}

std::string Terminal::TakeOpenText() {
  std::string text = std::move(pending_);
  // A moved-from string may still hold text, so it is cleared explicitly.
  pending_.clear();
  open_ = false;
  return text;
}

void Terminal::Again(Colour colour) { WriteIn(colour); }

void Terminal::AgainAsLine() { Put(); }

void Terminal::UseColours(TerminalType terminal) {
  for (int i = 0; i < 6; ++i)
    codes_[i] = terminal == TerminalType::kAnsi ? std::string("\x1b") + kColours[i].code : "";
}

const std::string& Terminal::ColourCode(Colour colour) const {
  return codes_[static_cast<int>(colour)];
}

void Terminal::NewScreen() {
  screen_.Clear();
  Line(kClearScreenCode);
  guards_.ClearScreen();
}

}  // namespace kz
