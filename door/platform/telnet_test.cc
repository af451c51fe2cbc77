/*
 * Checks TelnetFilter by feeding it byte sequences and comparing the caller's data and the
 * protocol answers it produces. Most cases sit in one table, where each runs on a fresh filter
 * that has already made its offer. Separate tests cover the offer itself, input cut into single
 * bytes, and the escaping of outgoing data.
 */
#include "door/platform/telnet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kz {
namespace {

// Byte names, so that a case reads like the protocol.
const std::string IAC = "\xff", WILL = "\xfb", WONT = "\xfc", DO = "\xfd", DONT = "\xfe",
                  SB = "\xfa", SE = "\xf0", NOP = "\xf1", GA = "\xf9", AYT = "\xf6", IP = "\xf4";
const std::string ECHO_ = std::string(1, '\x01'), SGA = std::string(1, '\x03'),
                  TTYPE = std::string(1, '\x18'), NAWS = std::string(1, '\x1f'),
                  LINEMODE = std::string(1, '\x22');
// Built by count, because a string made from the literal "\0" would stop at the NUL and be empty.
const std::string NUL = std::string(1, '\0');

// The expected data and reply are totals over all the reads of a case, not per read.
struct Case {
  const char* name;
  std::vector<std::string> reads;  // what arrives, read by read
  std::string data;                // what the door gets as the caller's bytes
  std::string reply;               // what the door answers
};

std::string Rep(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// The second call is empty because the first marked both options as pending, though no answer has
// come yet.
TEST(TelnetFilterTest, OfferIsEchoAndSuppressGoAheadOnce) {
  TelnetFilter f;
  EXPECT_EQ(f.Offer(), IAC + WILL + ECHO_ + IAC + WILL + SGA);
  EXPECT_EQ(f.Offer(), "");
}

// Several cases hang on state kept between bytes. A NOP between CR and LF leaves afterCr_ set, so
// the LF is still dropped. A refused offer clears the pending mark, so a later DO ECHO counts as a
// new request and gets a WILL. In the endless subnegotiation the first 1024 bytes are counted and
// the 1025th passes the limit and is swallowed too, which leaves 2000 - 1025 = 975 letters and the
// Q as data.
TEST(TelnetFilterTest, Table) {
  const std::vector<Case> cases = {
      {"plain text", {"HELLO\r"}, "HELLO\r", ""},
      {"CR LF is one CR", {"A\r\nB"}, "A\rB", ""},
      {"CR NUL is one CR", {"A\r" + NUL + "B"}, "A\rB", ""},
      {"CR then other byte", {"\rX"}, "\rX", ""},
      {"two CRs, one LF", {"\r\r\n"}, "\r\r", ""},
      {"lone LF kept", {"\n"}, "\n", ""},
      {"LF only dropped right after CR", {"\r\n\n"}, "\r\n", ""},
      {"CR, LF in the next read", {"\r", "\n", "Y"}, "\rY", ""},
      {"CR, command, LF", {"\r" + IAC + NOP + "\n"}, "\r", ""},
      {"IAC IAC is a data 255",
       {"a" + IAC + IAC + "b"},
       "a\xff"
       "b",
       ""},
      {"IAC IAC split",
       {"a" + IAC, IAC + "b"},
       "a\xff"
       "b",
       ""},
      {"answers to the offer", {IAC + DO + ECHO_ + IAC + DO + SGA}, "", ""},
      {"DO repeated: no answer", {IAC + DO + ECHO_, IAC + DO + ECHO_}, "", ""},
      {"DO unsupported refused",
       {IAC + DO + TTYPE + IAC + DO + NAWS},
       "",
       IAC + WONT + TTYPE + IAC + WONT + NAWS},
      {"WILL unsupported refused",
       {IAC + WILL + NAWS + IAC + WILL + TTYPE + IAC + WILL + LINEMODE},
       "",
       IAC + DONT + NAWS + IAC + DONT + TTYPE + IAC + DONT + LINEMODE},
      {"WILL SGA agreed once, WONT SGA acknowledged",
       {IAC + WILL + SGA, IAC + WILL + SGA, IAC + WONT + SGA, IAC + WONT + SGA},
       "",
       IAC + DO + SGA + IAC + DONT + SGA},
      {"offer refused, then asked for",
       {IAC + DONT + ECHO_, IAC + DO + ECHO_},
       "",
       IAC + WILL + ECHO_},
      {"agreed, then switched off",
       {IAC + DO + ECHO_ + IAC + DONT + ECHO_ + IAC + DONT + ECHO_},
       "",
       IAC + WONT + ECHO_},
      {"WONT for an option never on: no answer", {IAC + WONT + ECHO_}, "", ""},
      {"split command", {IAC, DO, TTYPE, "k"}, "k", IAC + WONT + TTYPE},
      {"subnegotiation taken out", {"x" + IAC + SB + TTYPE + "\x01" + IAC + SE + "ok"}, "xok", ""},
      {"subnegotiation with IAC IAC inside",
       {IAC + SB + NAWS + NUL + "P" + IAC + IAC + "Q" + IAC + SE + "Z"},
       "Z",
       ""},
      {"subnegotiation across reads", {IAC + SB, NAWS + NUL + "P", IAC, SE, "Z"}, "Z", ""},
      {"subnegotiation cut short by a command",
       {IAC + SB + NAWS + NUL + "P" + IAC + WILL + TTYPE + "ab"},
       "ab",
       IAC + DONT + TTYPE},
      {"endless subnegotiation gives input back",
       {IAC + SB + std::string(2000, 'a') + "Q"},
       std::string(2000 - TelnetFilter::kMaxSubnegotiation - 1, 'a') + "Q",
       ""},
      {"other commands dropped",
       {"1" + IAC + NOP + "2" + IAC + GA + "3" + IAC + AYT + "4" + IAC + IP + "5"},
       "12345",
       ""},
      {"IAC then a byte that is no command", {IAC + "A" + "B"}, "B", ""},
      {"stray SE dropped", {IAC + SE + "s"}, "s", ""},
      {"flood of agreed DO: never answered", {Rep(IAC + DO + ECHO_, 5000)}, "", ""},
      {"high bytes pass", {"\x80\xc9\xfe"}, "\x80\xc9\xfe", ""},
  };
  for (const Case& c : cases) {
    TelnetFilter f;
    // The result is discarded so that reply holds only what Receive answers. The call still
    // matters: with the offer pending, the first DO ECHO is taken as its answer, while without it
    // the filter would reply WILL ECHO and several cases would fail.
    f.Offer();
    std::string data, reply;
    // Receive appends to both strings, so they gather the output of the whole case.
    for (const std::string& r : c.reads) f.Receive(r, data, reply);
    EXPECT_EQ(data, c.data) << c.name;
    EXPECT_EQ(reply, c.reply) << c.name;
  }
}

// No offer is made here; the refusal of NAWS does not depend on one. Each multi-byte sequence is
// cut at every possible place, so state_, verb_ and afterCr_ must all survive from one call to the
// next.
TEST(TelnetFilterTest, EveryByteAloneGivesTheSameAsOneRead) {
  // A subnegotiation, a refused option, CR NUL and IAC IAC, read one byte
  // at a time.
  std::string in = "a" + IAC + SB + TTYPE + NUL + "xterm" + IAC + SE + "\r" + NUL + IAC + DO +
                   NAWS + IAC + IAC + "z";
  TelnetFilter whole, bytes;
  std::string d1, r1, d2, r2;
  whole.Receive(in, d1, r1);
  for (char c : in) bytes.Receive(std::string(1, c), d2, r2);
  // The single-read result is checked against fixed values first, so that the comparison below
  // cannot pass with both filters wrong in the same way.
  EXPECT_EQ(d1,
            "a\r\xff"
            "z");
  EXPECT_EQ(r1, IAC + WONT + NAWS);
  EXPECT_EQ(d2, d1);
  EXPECT_EQ(r2, r1);
}

TEST(TelnetFilterTest, EscapeDoublesIac) {
  EXPECT_EQ(TelnetFilter::Escape(""), "");
  EXPECT_EQ(TelnetFilter::Escape("plain\r\n"), "plain\r\n");
  // The literal is split because b is a hex digit and would otherwise be read as part of the \xff
  // escape.
  EXPECT_EQ(TelnetFilter::Escape("a\xff"
                                 "b"),
            "a\xff\xff"
            "b");
  // Each 255 is doubled by itself, so a pair becomes four bytes, which Receive would turn back
  // into two.
  EXPECT_EQ(TelnetFilter::Escape(IAC + IAC), IAC + IAC + IAC + IAC);
}

}  // namespace
}  // namespace kz
