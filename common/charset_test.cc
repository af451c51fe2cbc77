#include "common/charset.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kz {
namespace {

// Code page 437 as published, sixteen characters a row; byte 0 and the
// printable ASCII rows are left out (they are not converted).
const char* const kPublishedLow[2] = {
    " ☺☻♥♦♣♠•◘○◙♂♀♪♫☼",
    "►◄↕‼¶§▬↨↑↓→←∟↔▲▼",
};
const char* const kPublishedHigh[8] = {
    "ÇüéâäàåçêëèïîìÄÅ", "ÉæÆôöòûùÿÖÜ¢£¥₧ƒ", "áíóúñÑªº¿⌐¬½¼¡«»", "░▒▓│┤╡╢╖╕╣║╗╝╜╛┐",
    "└┴┬├─┼╞╟╚╔╩╦╠═╬╧", "╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀", "αßΓπΣσµτΦΘΩδ∞φε∩", "≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00a0",
};

// The UTF-8 characters of a row, one string each.
std::vector<std::string> Characters(const std::string& row) {
  std::vector<std::string> out;
  for (unsigned char c : row) {
    if ((c & 0xC0) == 0x80) {
      out.back() += static_cast<char>(c);
    } else {
      out.emplace_back(1, static_cast<char>(c));
    }
  }
  return out;
}

// The published character of byte b (1-31, 127, 128-255).
std::string Published(int b) {
  if (b == 127) return "⌂";
  if (b < 32) return Characters(kPublishedLow[b / 16])[b % 16];
  return Characters(kPublishedHigh[(b - 128) / 16])[b % 16];
}

std::string Encode(std::string_view bytes) {
  Utf8Encoder e;
  return e.Encode(bytes);
}

TEST(Utf8Encoder, EveryByteAsPublishedAndTheActingBytesAsThey) {
  for (int row = 0; row < 8; ++row) ASSERT_EQ(Characters(kPublishedHigh[row]).size(), 16u);
  const std::string acting = {'\0', 7, 8, 9, 10, 12, 13, 26};
  for (int b = 1; b < 256; ++b) {
    if (b == 27) continue;  // ESC begins a sequence (below)
    std::string byte(1, static_cast<char>(b));
    // The acting bytes and ASCII pass as they are; the rest as published.
    bool passes = acting.find(static_cast<char>(b)) != std::string::npos || (b >= 32 && b < 127);
    std::string expected = passes ? byte : Published(b);
    EXPECT_EQ(Encode(byte), expected) << "byte " << b;
  }
  EXPECT_EQ(Encode(std::string(1, '\0')), std::string(1, '\0'));
}

TEST(Utf8Encoder, AnsiSequencesPassWholeAndAClearGetsItsHome) {
  struct Case {
    std::vector<std::string> parts;
    std::string out;
  } cases[] = {
      {{"\x1b[1;33;40m\xc9\xcd\xbb"}, "\x1b[1;33;40m╔═╗"},
      {{"\x1b[0m\x1b[2J"}, "\x1b[0m\x1b[2J\x1b[H"},
      {{"\x1b[2J\r\n"}, "\x1b[2J\x1b[H\r\n"},
      {{"\x1b[2J\x1b[H\xb0"}, "\x1b[2J\x1b[H░"},  // not doubled
      {{"\x1b[2J", "\x1b[H"}, "\x1b[2J\x1b[H"},   // nor across writes
      {{"\x1b[2J", "\x1b[2J"}, "\x1b[2J\x1b[H\x1b[2J\x1b[H"},
      {{"\x1b[2J", "x\x1b[H"}, "\x1b[2J\x1b[Hx\x1b[H"},  // a later home is the caller's
      {{"\x1b[1;3", "1;40m\x9a"}, "\x1b[1;31;40mÜ"},     // split sequence
      {{"\x1b[10;20H\x1b[K"}, "\x1b[10;20H\x1b[K"},
      {{"\x1b"
        "7\x1b"
        "8"},
       "\x1b"
       "7\x1b"
       "8"},                          // two-byte sequences
      {{"\x1b[1;\xc9"}, "\x1b[1;╔"},  // broken: both parts kept
      {{"\x1b\x1b[0m"}, "\x1b\x1b[0m"},
      {{"\x08 \x08\x07\r\n"}, "\x08 \x08\x07\r\n"},
  };
  for (const auto& c : cases) {
    Utf8Encoder e;
    std::string out;
    for (const auto& p : c.parts) out += e.Encode(p);
    EXPECT_EQ(out, c.out) << c.parts[0];
  }
}

TEST(Utf8Decoder, CodePage437CharactersBecomeTheirBytesOthersAreDropped) {
  for (int b = 128; b < 256; ++b) {
    Utf8Decoder d;
    std::string in = Published(b);
    int got = -1;
    for (size_t i = 0; i < in.size(); ++i) {
      got = d.Feed(static_cast<unsigned char>(in[i]));
      if (i + 1 < in.size()) {
        EXPECT_EQ(got, -1);
      }
    }
    EXPECT_EQ(got, b) << in;
  }
  struct Case {
    std::string in;
    std::vector<int> out;
  } cases[] = {
      {"SMITH\r", {'S', 'M', 'I', 'T', 'H', 13}},
      {"\x08\x1b[A", {8, 27, '[', 'A'}},
      {"€A", {'A'}},    // not in code page 437
      {"中☺B", {'B'}},  // nor are the pictures typed back as controls
      {"\xc3"
       "A",
       {'A'}},  // a sequence cut short
      {"\xa9\xff"
       "C",
       {'C'}},  // stray bytes
      {"\xf0\x9f\x98\x80"
       "D",
       {'D'}},
      {"M\xc3\xbcLLER", {'M', 0x81, 'L', 'L', 'E', 'R'}},
  };
  for (const auto& c : cases) {
    Utf8Decoder d;
    std::vector<int> got;
    for (unsigned char ch : c.in)
      if (int b = d.Feed(ch); b >= 0) got.push_back(b);
    EXPECT_EQ(got, c.out) << c.in;
  }
}

TEST(ParseCharset, TheThreeWordsInAnyCase) {
  EXPECT_EQ(ParseCharset("cp437"), Charset::kCp437);
  EXPECT_EQ(ParseCharset("UTF8"), Charset::kUtf8);
  EXPECT_EQ(ParseCharset("utf-8"), Charset::kUtf8);
  EXPECT_EQ(ParseCharset("Auto"), Charset::kAuto);
  EXPECT_EQ(ParseCharset("latin1"), std::nullopt);
  EXPECT_EQ(ParseCharset(""), std::nullopt);
}

}  // namespace
}  // namespace kz
