// The caller's character set: code page 437 as the door speaks it, or UTF-8
// for terminals that take nothing else, and the two converters between them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kz {

// What the caller's terminal takes. kAuto asks the terminal at the start.
enum class Charset { kCp437, kUtf8, kAuto };

// The setting word ("cp437", "utf8", "auto", any letter case; "utf-8" too);
// nothing for any other word.
std::optional<Charset> ParseCharset(std::string_view word);

// Turns a code page 437 byte stream into UTF-8, one character at a time:
// the bytes that act on a terminal (NUL, BEL, BS, TAB, LF, FF, CR, 26 and
// ESC with its whole sequence) pass unchanged, every other byte becomes
// the character a PC screen shows for it (the pictures of 1-31 and 127
// included). Terminals that take UTF-8 do not home the cursor on ESC[2J,
// so each ESC[2J is followed by ESC[H (one already there is not doubled).
// Keeps its state between calls, so a sequence may be split across them.
class Utf8Encoder {
 public:
  // The UTF-8 form of the next bytes of the stream (a sequence not yet
  // complete is held back until it is).
  std::string Encode(std::string_view cp437);

 private:
  enum class State { kText, kEscape, kControl };
  // Appends byte `c` outside any sequence to `out`.
  void Text(unsigned char c, std::string& out);
  // Ends the held sequence: appends it (and the home after a clear) to `out`.
  void EndSequence(std::string& out);

  State state_ = State::kText;
  std::string sequence_;    // the escape sequence read so far
  bool homeAdded_ = false;  // ESC[H was just added after a clear
};

// Turns the bytes a UTF-8 terminal sends into code page 437: ASCII stays,
// a character that code page 437 has among its bytes 128-255 becomes that
// byte, anything else (and a malformed sequence) is dropped.
class Utf8Decoder {
 public:
  // Takes the next byte; the code page 437 byte it completes, or -1.
  int Feed(unsigned char byte);

 private:
  char32_t codePoint_ = 0;
  int pending_ = 0;  // continuation bytes still expected
};

// The code page 437 byte (128-255) that shows `cp`, or -1 when none does.
int Cp437ByteOf(char32_t cp);

}  // namespace kz
