/*
 * Builds ANSI sequences for colours and cursor moves and translates code page 437 for display.
 * AnsiConsole writes these to its FILE, choosing once, at construction, whether text goes out as
 * UTF-8 or as raw bytes. Cp437CodePoint holds the one mapping from byte to character, and both
 * Cp437ToUtf8 and Cp437Glyph go through it. They differ on control bytes: the first lets nearly
 * all of them act, the second never sends one. Output is buffered by the FILE, so Flush is what
 * pushes it out.
 */
#include "common/console.h"

#include <langinfo.h>
#include <locale.h>

#include <cmath>
#include <cstring>

#include "common/text.h"

namespace kz {

namespace {
// PC colour order (blue before red) to ANSI order.
constexpr int kPcToAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// The pictures of the control bytes 0-31 (0 shows as a blank) and of 127.
constexpr char16_t kCp437Low[32] = {0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022,
                                    0x25D8, 0x25CB, 0x25D9, 0x2642, 0x2640, 0x266A, 0x266B, 0x263C,
                                    0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
                                    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC};
constexpr char16_t kCp437Del = 0x2302;

// Code page 437 characters 128-255 as Unicode code points.
constexpr char16_t kCp437High[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF,
    0x00EE, 0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA,
    0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557,
    0x255D, 0x255C, 0x255B, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559,
    0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4,
    0x221E, 0x03C6, 0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0};

// The one control byte that text shows as its picture rather than acting on.
constexpr unsigned char kPickBar = 22;

}  // namespace

// Writes one to three bytes: U+00E9 becomes C3 A9, and U+2554 becomes E2 95 94. There is no
// four-byte form, hence the limit on `cp`.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

std::string ColourSequence(int fg, int bg) {
  bool blink = fg & 16;
  int f = fg & 15;
  // The leading 0 resets all attributes, so a blink from an earlier call does not carry over.
  // Example: fg 30 is 14 plus blink, and with bg 1 it gives ESC[0;5;93;44m.
  std::string s = "\x1b[0";
  if (blink) s += ";5";
  s += ";" + std::to_string((f >= 8 ? 90 : 30) + kPcToAnsi[f & 7]);
  s += ";" + std::to_string(40 + kPcToAnsi[bg & 7]);
  return s + "m";
}

std::string CursorSequence(int row, int col) {
  return "\x1b[" + std::to_string(row) + ";" + std::to_string(col) + "H";
}

std::string Cp437ToUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (unsigned char c : bytes) {
    // Other bytes below 128 pass unchanged, so CR, LF and escape sequences inside the text still
    // work.
    if (c >= 128 || c == kPickBar) {
      AppendUtf8(out, Cp437CodePoint(c));
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

char32_t Cp437CodePoint(unsigned char c) {
  if (c < 32) return kCp437Low[c];
  if (c < 127) return c;
  if (c == 127) return kCp437Del;
  return kCp437High[c - 128];
}

std::string Cp437Glyph(unsigned char c, bool utf8) {
  std::string out;
  if (utf8) {
    AppendUtf8(out, Cp437CodePoint(c));
  } else if ((c >= 32 && c < 127) || c > 159) {
    out += static_cast<char>(c);
  } else {
    out += c == 0 ? ' ' : '.';
  }
  return out;
}

bool LocaleIsUtf8() {
  // Worked out on the first call and kept, so a later change of locale is not noticed. The
  // setlocale call is needed because a program starts in the "C" locale, and it changes LC_CTYPE
  // for the whole process.
  static const bool utf8 = [] {
    setlocale(LC_CTYPE, "");
    const char* cs = nl_langinfo(CODESET);
    return cs && (strcmp(cs, "UTF-8") == 0 || strcmp(cs, "utf8") == 0);
  }();
  return utf8;
}

// The test comes first because `length` is unsigned: 80 - 81 would wrap to a huge number. A length
// of 75 gives 2 blanks.
int CentreBlanks(size_t length) { return length < 80 ? static_cast<int>((80 - length) / 2) : 0; }

int CentreColumn(int width, size_t length, int offset) {
  // Going through double lets an overlong text give a negative half instead of wrapping. With
  // width 80 and offset 2, length 75 gives 4.5 and so column 4, while length 73 gives 5.5 and so
  // column 6.
  return static_cast<int>(RoundHalfEven((width - static_cast<double>(length)) / 2.0 + offset));
}

void BannerBoxRow(AnsiConsole& console, int row, int leadFg, int leadBg, char left, char fill,
                  char right) {
  console.MoveTo(row, 1);
  // Must come before the five blanks, which take their background from it. The row is 5 + 1 + 68 +
  // 1 = 75 columns wide and leaves grey on blue in effect for whatever is written next.
  if (leadFg >= 0) console.SetColour(leadFg, leadBg);
  console.Write("     ");
  console.SetColour(7, 1);
  console.Write(left + std::string(68, fill) + right);
}

AnsiConsole::AnsiConsole(FILE* out) : out_(out), utf8_(LocaleIsUtf8()) {}

void AnsiConsole::Clear() { fputs("\x1b[2J\x1b[H", out_); }

void AnsiConsole::MoveTo(int row, int col) { fputs(CursorSequence(row, col).c_str(), out_); }

void AnsiConsole::SetColour(int fg, int bg) { fputs(ColourSequence(fg, bg).c_str(), out_); }

void AnsiConsole::Write(std::string_view cp437) {
  std::string s = utf8_ ? Cp437ToUtf8(cp437) : std::string(cp437);
  // Written by length, not as a C string, so a zero byte in the text does not cut it short.
  fwrite(s.data(), 1, s.size(), out_);
}

void AnsiConsole::NewLine() { fputs("\r\n", out_); }

void AnsiConsole::Bell() { fputc('\a', out_); }

void AnsiConsole::Flush() { fflush(out_); }

}  // namespace kz
