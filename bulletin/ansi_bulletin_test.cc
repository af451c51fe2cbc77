/*
 * Checks the colour table and the assembled bytes of the ANSI bulletin against literal escape
 * sequences. The colours are spelled out again here, so a changed constant in the code under test
 * shows up as a failure.
 */
#include "bulletin/ansi_bulletin.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace kz {
namespace {

const std::string kGreen = "\x1b[1;32;40m", kMagenta = "\x1b[1;35;40m", kYellow = "\x1b[1;33;40m",
                  kRed = "\x1b[1;31;40m", kBlue = "\x1b[1;34;40m", kWhite = "\x1b[1;37;40m";

TEST(ColourPrefix, TableLineByLine) {
  // Lines 1 to 26 of an ASCII file: the prefix each gets; 25 and 26 keep
  // the one of line 24.
  const std::vector<std::string> expected = {
      "",       kGreen,   kMagenta, kYellow,  kRed,    kRed,     kYellow, kBlue,    kMagenta,
      kYellow,  kMagenta, kYellow,  kMagenta, kYellow, kMagenta, kYellow, kMagenta, kYellow,
      kMagenta, kYellow,  kWhite,   kGreen,   kBlue,   kYellow,  kYellow, kYellow};
  std::string prefix;
  for (size_t i = 1; i <= expected.size(); ++i) {
    prefix = ColourPrefix(i, prefix);
    EXPECT_EQ(prefix, expected[i - 1]) << "line " << i;
  }
}

TEST(AnsiBulletinText, PreambleColouredLinesAndClosingWhite) {
  EXPECT_EQ(AnsiBulletinText({"\x1b[2J", "TITLE", "HEADER"}),
            "!|1K|*|w01002G1111|#|#|#\r\n"
            "\x1b[2J\r\n" +
                kGreen + "TITLE\r\n" + kMagenta + "HEADER\r\n" + kWhite + "\r\n");
  // With no lines at all, the preamble and the closing white line still come out.
  EXPECT_EQ(AnsiBulletinText({}), "!|1K|*|w01002G1111|#|#|#\r\n" + kWhite + "\r\n");
  EXPECT_EQ(kRipPreamble.size(), 24u);
}

}  // namespace
}  // namespace kz
