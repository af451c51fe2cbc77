/*
 * Checks the decoder by feeding it raw terminal bytes at made-up times and comparing the keys that
 * come back, so no terminal or real clock is needed. The later tests read key texts from terminfo,
 * first from the system's database, then from entries built in the test.
 */
#include "door/platform/key_decoder.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace kz {
namespace {

// Time stands still while the keys are drained, so an unfinished sequence ends the loop and stays
// in the decoder for the next call.
std::vector<Key> Decode(KeyDecoder& k, const std::string& bytes, double now = 0) {
  k.Feed(bytes, now);
  std::vector<Key> keys;
  for (Key key = k.Next(now); key != Key::None; key = k.Next(now)) keys.push_back(key);
  return keys;
}

TEST(KeyDecoderTest, SequencesOfCommonTerminals) {
  struct Case {
    // Literals are split after \x1b where d or D follows, since a hex escape takes in every hex
    // digit after it.
    std::string bytes;
    std::vector<Key> keys;
  } cases[] = {
      {"ab\r", {CharKey('a'), CharKey('b'), CharKey('\r')}},
      {"\x1b[18~\x1b[19~\x1b[21~", {Key::F7, Key::F8, Key::F10}},
      {"\x1b[A\x1bOA\x1b[B\x1bOB", {Key::Up, Key::Up, Key::Down, Key::Down}},
      {"\x1b"
       "d\x1b"
       "D",
       {Key::AltD, Key::AltD}},
      // Keys the door does not trap are extended keys all the same.
      {"\x1b[15~\x1b[C\x1bOP", {Key::Other, Key::Other, Key::Other}},
      {"\xe9", {CharKey(0xe9)}},
  };
  for (const Case& c : cases) {
    KeyDecoder k;
    EXPECT_EQ(Decode(k, c.bytes), c.keys) << c.bytes;
  }
}

TEST(KeyDecoderTest, LoneEscWaitsForTheRestThenCounts) {
  KeyDecoder k;
  EXPECT_EQ(Decode(k, "\x1b", 10.0), std::vector<Key>{});
  EXPECT_TRUE(k.Pending());
  // The rest of a sequence arriving in time completes it.
  EXPECT_EQ(Decode(k, "[21~", 10.01), std::vector<Key>{Key::F10});
  EXPECT_EQ(Decode(k, "\x1b", 20.0), std::vector<Key>{});
  // The wait is over at kEscWait exactly: an Esc from 20.0 counts at 20.05.
  EXPECT_EQ(k.Next(20.0 + KeyDecoder::kEscWait), Key::Esc);
  EXPECT_FALSE(k.Pending());
  // Esc followed by a key no sequence goes on with is Esc, then the key.
  EXPECT_EQ(Decode(k, "\x1bx", 30.0), (std::vector<Key>{Key::Esc, CharKey('x')}));
}

TEST(KeyDecoderTest, TerminalDescriptionComesFirst) {
  KeySequences vt;
  vt.f7 = "\x1bOv";
  vt.f10 = "\x1bOx";
  KeyDecoder k(vt);
  // ESC O w is in neither field set above, yet it gives one Other key, not Esc and two letters.
  EXPECT_EQ(Decode(k, "\x1bOv\x1bOx\x1bOw"), (std::vector<Key>{Key::F7, Key::F10, Key::Other}));
}

TEST(KeyDecoderTest, ReadsTheTerminfoDatabase) {
  if (access("/lib/terminfo/v/vt100", R_OK) != 0 && access("/usr/share/terminfo/v/vt100", R_OK))
    GTEST_SKIP() << "no vt100 entry";
  KeySequences vt = TerminfoKeys("vt100");
  EXPECT_EQ(vt.f7, "\x1bOv");
  EXPECT_EQ(vt.f10, "\x1bOx");
  EXPECT_EQ(vt.up, "\x1bOA");
  EXPECT_EQ(vt.down, "\x1bOB");
  EXPECT_EQ(TerminfoKeys("../../etc/passwd").f7, "");
  EXPECT_EQ(TerminfoKeys("no-such-terminal").f7, "");
}

TEST(KeyDecoderTest, BrokenTerminfoEntriesGiveNothing) {
  // The length 12 is given because that entry holds zero bytes; without it the text would end
  // after three.
  for (const std::string& entry :
       {std::string(), std::string("\x1a\x01\xff\xff", 4),
        std::string("\x1a\x01\x05\x00\x00\x00\x00\x00\x70\x00\xff\x7f", 12)}) {
    KeySequences k = ParseTerminfo(entry);
    EXPECT_EQ(k.f7 + k.f8 + k.f10 + k.up + k.down, "");
  }
}

}  // namespace
}  // namespace kz
