/*
 * Converts between code page 437 and UTF-8, a byte at a time. On the way out, Encode is a state
 * machine: plain bytes go through Text, while an escape sequence collects in sequence_ until
 * EndSequence releases it. On the way in, Feed gathers the bytes of one character and looks it up
 * with Cp437ByteOf. Both converters carry state between calls, so each stream needs its own
 * object.
 */
#include "common/charset.h"

#include <array>

#include "common/console.h"
#include "common/text.h"

namespace kz {

namespace {
constexpr char kEsc = 27;

// The bytes a terminal acts on, which text must not turn into pictures.
bool Acts(unsigned char c) {
  switch (c) {
    case 0:
    case 7:
    case 8:
    case 9:
    case 10:
    case 12:
    case 13:
    case 26:
      return true;
    default:
      return false;
  }
}
}  // namespace

std::optional<Charset> ParseCharset(std::string_view word) {
  std::string w = Upper(std::string(word));
  if (w == "CP437") return Charset::kCp437;
  if (w == "UTF8" || w == "UTF-8") return Charset::kUtf8;
  if (w == "AUTO") return Charset::kAuto;
  return std::nullopt;
}

void Utf8Encoder::Text(unsigned char c, std::string& out) {
  homeAdded_ = false;
  if (Acts(c)) {
    out += static_cast<char>(c);
  } else {
    AppendUtf8(out, Cp437CodePoint(c));
  }
}

void Utf8Encoder::EndSequence(std::string& out) {
  state_ = State::kText;
  // Only a home directly after the clear is swallowed. Text resets the flag, so in ESC[2J x ESC[H
  // the second home still goes out.
  if (homeAdded_ && sequence_ == "\x1b[H") {
    homeAdded_ = false;  // the clear is already followed by the home added
  } else {
    out += sequence_;
    homeAdded_ = sequence_ == "\x1b[2J";
    if (homeAdded_) out += "\x1b[H";
  }
  sequence_.clear();
}

std::string Utf8Encoder::Encode(std::string_view cp437) {
  std::string out;
  out.reserve(cp437.size() + cp437.size() / 2);
  for (unsigned char c : cp437) {
    if (state_ == State::kEscape) {
      if (c == '[') {
        sequence_ += static_cast<char>(c);
        state_ = State::kControl;
        continue;
      }
      if (c >= 0x20 && c <= 0x2F) {  // an intermediate byte
        sequence_ += static_cast<char>(c);
        continue;
      }
      if (c >= 0x30 && c <= 0x7E) {  // the final byte
        sequence_ += static_cast<char>(c);
        EndSequence(out);
        continue;
      }
    } else if (state_ == State::kControl) {
      if (c >= 0x20 && c <= 0x3F) {  // parameters and intermediates
        sequence_ += static_cast<char>(c);
        continue;
      }
      if (c >= 0x40 && c <= 0x7E) {
        sequence_ += static_cast<char>(c);
        EndSequence(out);
        continue;
      }
    }
    // Still inside a sequence here means `c` cannot continue it. For ESC[1; followed by 0xC9, the
    // four held bytes go out first, then 0xC9 is converted as text; a second ESC starts a new
    // sequence.
    if (state_ != State::kText) {
      // A broken sequence goes out as it came; the byte that broke it is
      // read afresh.
      out += sequence_;
      sequence_.clear();
      state_ = State::kText;
      homeAdded_ = false;
    }
    if (c == kEsc) {
      sequence_ = static_cast<char>(c);
      state_ = State::kEscape;
    } else {
      Text(c, out);
    }
  }
  return out;
}

int Cp437ByteOf(char32_t cp) {
  // Built once, on the first call, by running Cp437CodePoint over the upper half, so both
  // directions share one table.
  static const std::array<char32_t, 128> high = [] {
    std::array<char32_t, 128> t{};
    for (int b = 128; b < 256; ++b) t[b - 128] = Cp437CodePoint(static_cast<unsigned char>(b));
    return t;
  }();
  for (int i = 0; i < 128; ++i)
    if (high[i] == cp) return 128 + i;
  return -1;
}

int Utf8Decoder::Feed(unsigned char byte) {
  if (byte < 0x80) {
    pending_ = 0;
    return byte;
  }
  if ((byte & 0xC0) == 0x80) {  // a continuation byte
    if (pending_ == 0) return -1;
    // Each continuation byte adds six bits: 0xC3 0xBC gives 3, then 3 * 64 + 0x3C = 0xFC, which is
    // byte 0x81.
    codePoint_ = (codePoint_ << 6) | (byte & 0x3F);
    if (--pending_ > 0) return -1;
    return Cp437ByteOf(codePoint_);
  }
  if ((byte & 0xE0) == 0xC0) {
    codePoint_ = byte & 0x1F;
    pending_ = 1;
  } else if ((byte & 0xF0) == 0xE0) {
    codePoint_ = byte & 0x0F;
    pending_ = 2;
  } else if ((byte & 0xF8) == 0xF0) {
    codePoint_ = byte & 0x07;
    pending_ = 3;
  } else {
    pending_ = 0;
  }
  return -1;
}

}  // namespace kz
