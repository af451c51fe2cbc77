/*
 * Turns raw terminal bytes into keys and looks up which byte sequences the terminal uses for them.
 * TerminfoKeys finds the compiled description and ParseTerminfo takes five key strings from it;
 * KeyDecoder joins these with built-in ones. Feed then appends bytes to a buffer and Next takes
 * one key from its front. Since Esc is both a key and the start of sequences, Next may answer None
 * until kEscWait has passed, so it must be called again.
 */
#include "door/platform/key_decoder.h"

#include <stdlib.h>
#include <unistd.h>

#include <cstdint>

#include "common/files.h"

namespace kz {

namespace {

constexpr char kEsc = 27;

// True when the bytes are a complete CSI or SS3 sequence (ESC [ ... final,
// ESC O x); `length` gets its length.
bool CompleteEscape(std::string_view s, size_t& length) {
  if (s.size() < 3) return false;
  if (s[1] == 'O') {
    length = 3;
    return true;
  }
  if (s[1] != '[') return false;
  // "ESC [ 1 5 ~" ends at index 4, since "~" lies in 0x40 to 0x7E, and so has length 5.
  for (size_t i = 2; i < s.size() && i < 32; ++i) {
    unsigned char c = s[i];
    if (c >= 0x40 && c <= 0x7E) {
      length = i + 1;
      return true;
    }
    if (c < 0x20 || c > 0x3F) return false;  // not a sequence after all
  }
  return false;
}

}  // namespace

KeyDecoder::KeyDecoder(const KeySequences& t) {
  auto add = [&](const std::string& s, Key k) {
    // An empty string would match any buffer in Next, and a lone Esc would match ahead of longer
    // sequences, so both are left out.
    if (s.size() > 1 && s[0] == kEsc) sequences_.push_back({s, k});
  };
  add(t.f7, Key::F7);
  add(t.f8, Key::F8);
  add(t.f10, Key::F10);
  add(t.up, Key::Up);
  add(t.down, Key::Down);
  // What common terminals send whatever their description says (cursor
  // keys in both modes, the function keys of xterm and the console).
  add("\x1b[18~", Key::F7);
  add("\x1b[19~", Key::F8);
  add("\x1b[21~", Key::F10);
  add("\x1b[A", Key::Up);
  add("\x1bOA", Key::Up);
  add("\x1b[B", Key::Down);
  add("\x1bOB", Key::Down);
  // Split in two because "d" and "D" are hex digits and would be read as part of the escape.
  add("\x1b"
      "d",
      Key::AltD);
  add("\x1b"
      "D",
      Key::AltD);
}

void KeyDecoder::Feed(std::string_view bytes, double now) {
  // An Esc already waiting keeps its time, so later bytes do not prolong its wait.
  if (buffer_.empty() || buffer_[0] != kEsc) escTime_ = now;
  buffer_.append(bytes);
  if (buffer_.size() > 4096) buffer_.erase(0, buffer_.size() - 4096);
}

bool KeyDecoder::Pending() const { return !buffer_.empty() && buffer_[0] == kEsc; }

Key KeyDecoder::Next(double now) {
  if (buffer_.empty()) return Key::None;
  unsigned char first = buffer_[0];
  if (first != kEsc) {
    buffer_.erase(0, 1);
    if (!buffer_.empty() && buffer_[0] == kEsc) escTime_ = now;
    return CharKey(first);
  }
  bool prefix = false;
  for (const auto& [seq, key] : sequences_) {
    if (buffer_.compare(0, seq.size(), seq) == 0) {
      buffer_.erase(0, seq.size());
      escTime_ = now;
      return key;
    }
    // The buffer may be the start of this one: "ESC [ 1" could still become F7.
    if (seq.compare(0, buffer_.size(), buffer_) == 0) prefix = true;
  }
  size_t length = 0;
  if (CompleteEscape(buffer_, length)) {
    buffer_.erase(0, length);
    escTime_ = now;
    return Key::Other;  // an extended key the door does not trap
  }
  bool started = buffer_.size() == 1 || buffer_[1] == '[' || buffer_[1] == 'O';
  // Esc followed by, say, "x" starts nothing known and counts as Esc at once; "x" stays for the
  // next call.
  if ((prefix || started) && now - escTime_ < kEscWait) return Key::None;
  buffer_.erase(0, 1);  // a lone Esc
  escTime_ = now;
  return Key::Esc;
}

KeySequences ParseTerminfo(std::string_view e) {
  KeySequences keys;
  auto u16 = [&](size_t at) -> int {
    if (at + 1 >= e.size()) return -1;
    int v = static_cast<unsigned char>(e[at]) | static_cast<unsigned char>(e[at + 1]) << 8;
    return v == 0xFFFF ? -1 : v;
  };
  int magic = u16(0);
  if (magic != 0432 && magic != 01036) return keys;
  int numberSize = magic == 01036 ? 4 : 2;
  int names = u16(2), bools = u16(4), numbers = u16(6), strings = u16(8), table = u16(10);
  if (names < 0 || bools < 0 || numbers < 0 || strings < 0 || table < 0) return keys;
  size_t at = 12 + names + bools;
  // Numbers start at an even offset: 12 + 15 + 20 = 47 becomes 48.
  if (at % 2) ++at;
  at += static_cast<size_t>(numbers) * numberSize;
  size_t offsets = at, tableAt = at + 2 * static_cast<size_t>(strings);
  auto text = [&](int index) -> std::string {
    if (index >= strings) return "";
    int off = u16(offsets + 2 * static_cast<size_t>(index));
    // A string that is missing or out of bounds comes back empty, and KeyDecoder leaves it out.
    if (off < 0 || off >= table || tableAt + off >= e.size()) return "";
    std::string_view rest = e.substr(tableAt + off);
    return std::string(rest.substr(0, rest.find('\0')));
  };
  // Positions of the key strings in the compiled entry's string section.
  keys.down = text(61);
  keys.f10 = text(67);
  keys.f7 = text(73);
  keys.f8 = text(74);
  keys.up = text(87);
  return keys;
}

KeySequences TerminfoKeys(const std::string& term) {
  if (term.empty() || term.find('/') != std::string::npos) return {};
  std::vector<std::string> dirs;
  if (const char* t = getenv("TERMINFO")) dirs.push_back(t);
  if (const char* home = getenv("HOME")) dirs.push_back(std::string(home) + "/.terminfo");
  for (const char* d : {"/etc/terminfo", "/lib/terminfo", "/usr/share/terminfo"}) dirs.push_back(d);
  char hex[3];
  snprintf(hex, sizeof hex, "%02x", static_cast<unsigned char>(term[0]));
  for (const auto& dir : dirs) {
    // An entry lies under its first letter or that letter's hex code: "xterm" under "x" or "78".
    for (const std::string& sub : {std::string(1, term[0]), std::string(hex)}) {
      std::string path = dir + "/" + sub + "/" + term;
      if (access(path.c_str(), R_OK) != 0) continue;
      try {
        return ParseTerminfo(ReadFile(path));
      } catch (const std::exception&) {
        // A failed read ends the search; the decoder still has its built-in sequences.
        return {};
      }
    }
  }
  return {};
}

}  // namespace kz
