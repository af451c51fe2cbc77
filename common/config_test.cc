/*
 * Checks how configuration lines become settings, and which errors missing or short files raise.
 * Most file tests write variations of one 13-line sample into a TestDir and read them back by
 * relative name, while the single-line readers get tables of cases without a file. The sample's
 * stray blanks and mixed case matter: they show which settings are trimmed on both sides, which
 * only on the right, and which are left as read.
 */
#include "common/config.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "common/errors.h"
#include "common/files.h"
#include "common/test_dir.h"

namespace kz {
namespace {

// The 13 setting lines of a pool, each with the blanks and letter case a
// sysop might leave in them.
const char* const kLines[13] = {
    "  FOSSIL  ",  // 1 as read
    "  /bbs/node1/DOOR.SYS  ",
    "  john q. sysop  ",
    " the zone bbs ",
    " BULL.TXT ",
    " BULL.ANS ",
    "  1 ",
    " 17 ",
    " trust ",
    "sunday  ",  // 10 upper, right trim
    " tuesday",  // 11: a leading blank stays
    "yes ",
    "comment  ",  // 13: COMMENT in any case means none
};

// Joins the first `count` sample lines, each followed by `end`. `count` must not exceed 13, the
// size of kLines; a test that needs more lines appends them itself.
std::string File(size_t count, const char* end = "\r\n") {
  std::string s;
  for (size_t i = 0; i < count; ++i) s += std::string(kLines[i]) + end;
  return s;
}

TEST(DoorConfig, TreatsEachLineAsItsSettingSays) {
  TestDir dir;
  dir.Write("KZ-ZUZU.CFG", File(13) + "  BAD GUY \r\nmean one\r\n");
  Config c = ReadDoorConfig("KZ-ZUZU.CFG");
  EXPECT_EQ(c.portSetting, "  FOSSIL  ");
  EXPECT_FALSE(c.fossil);  // blanks before the word make it no FOSSIL
  EXPECT_EQ(c.dropFilePath, "/bbs/node1/DOOR.SYS");
  EXPECT_EQ(c.sysopName, "JOHN Q. SYSOP");
  EXPECT_EQ(c.bbsName, "THE ZONE BBS");
  EXPECT_EQ(c.asciiBulletinPath, "BULL.TXT");
  EXPECT_EQ(c.ansiBulletinPath, "BULL.ANS");
  EXPECT_EQ(c.startWeek.words, "1");
  EXPECT_EQ(c.startWeek.number, 1);
  EXPECT_EQ(c.totalWeeks.words, "17");
  EXPECT_EQ(c.totalWeeks.number, 17);
  EXPECT_EQ(c.trust.who, Trusted::kEveryone);
  EXPECT_EQ(c.trust.name, "");
  EXPECT_EQ(c.openDayName, "SUNDAY");
  EXPECT_EQ(c.lockDayName, " TUESDAY");
  EXPECT_TRUE(c.computerPlays);
  EXPECT_EQ(c.menuComment, "");
  EXPECT_EQ(c.lockedOutNames, (std::vector<std::string>{"  BAD GUY ", "mean one"}));
}

TEST(DoorConfig, WeeksKeepTheirWordsBesideTheirNumber) {
  struct Case {
    const char* line;
    const char* words;
    double number;
  } cases[] = {
      {" 03 ", "03", 3}, {"2.5", "2.5", 2.5}, {" 1O ", "1O", 1}, {"week", "week", 0}, {"", "", 0},
  };
  // The words survive even where the number is lost or partial: "1O", with a letter O, counts as 1
  // and "week" as 0, yet both texts stay whole.
  for (const Case& c : cases) {
    ConfigWeek w = ReadConfigWeek(c.line);
    EXPECT_EQ(w.words, c.words) << c.line;
    EXPECT_EQ(w.number, c.number) << c.line;
  }
  // The week named rounds halves to even, and one past 32767 is an overflow.
  EXPECT_EQ(WeekOf(ReadConfigWeek("2.5")), 2);
  // The pair is needed: 2.5 to 2 alone would also fit truncation, and 3.5 to 4 alone would fit
  // rounding halves up.
  EXPECT_EQ(WeekOf(ReadConfigWeek("3.5")), 4);
  EXPECT_THROW(WeekOf(ReadConfigWeek("40000")), RunTimeError);
}

// The whole trimmed line must match, so TRUSTED is taken as a caller's name. An empty line gives
// one caller with an empty name, not everyone.
TEST(DoorConfig, TrustIsEveryoneOnlyForTheWordItself) {
  struct Case {
    const char* line;
    Trusted who;
    const char* name;
  } cases[] = {
      {" Trust  ", Trusted::kEveryone, ""},
      {" jane doe ", Trusted::kOneName, "JANE DOE"},
      {"TRUSTED", Trusted::kOneName, "TRUSTED"},
      {"", Trusted::kOneName, ""},
  };
  for (const Case& c : cases) {
    Trust t = ReadTrust(c.line);
    EXPECT_EQ(t.who, c.who) << c.line;
    EXPECT_EQ(t.name, c.name) << c.line;
  }
}

TEST(DoorConfig, ExactlyThirteenLinesLockNobodyOut) {
  TestDir dir;
  dir.Write("KZ-ZUZU.CFG", File(13));
  EXPECT_TRUE(ReadDoorConfig("KZ-ZUZU.CFG").lockedOutNames.empty());
}

TEST(DoorConfig, LineEndsOfUnixAndDosEditorsReadAlike) {
  TestDir dir;
  // LF only; a last line without an end; CR LF cut short; DOS's Ctrl-Z mark.
  std::string variants[] = {File(13, "\n"), File(13).substr(0, File(13).size() - 2),
                            File(13).substr(0, File(13).size() - 1), File(13) + "\x1a"};
  for (const auto& bytes : variants) {
    dir.Write("KZ-ZUZU.CFG", bytes);
    Config c = ReadDoorConfig("KZ-ZUZU.CFG");
    EXPECT_EQ(c.openDayName, "SUNDAY");
    EXPECT_EQ(c.menuComment, "");
    EXPECT_TRUE(c.lockedOutNames.empty());
  }
}

// Only blanks after the word are dropped before the comparison, so " COMMENT" with a leading blank
// is kept as a real comment.
TEST(DoorConfig, MenuCommentIsNoneOnlyForTheWordItself) {
  struct Case {
    const char* line;
    const char* comment;
  } cases[] = {{"COMMENT", ""},
               {"Comment   ", ""},
               {" COMMENT", " COMMENT"},
               {"Good luck, pickers!  ", "GOOD LUCK, PICKERS!"},
               {"", ""}};
  for (const auto& c : cases) EXPECT_EQ(MenuComment(c.line), c.comment) << c.line;
}

TEST(DoorConfig, UpperCasesOnlyTheLettersAToZ) {
  TestDir dir;
  std::string bytes = File(13);
  // Both names are 13 bytes long. The high bytes must come back unchanged: 0x81 stays 0x81 and
  // does not become 0x9a, the code page's capital Ü.
  bytes.replace(bytes.find("john q. sysop"), 13, "j\x81rgen m\x94ller");  // cp437 ü, ö
  dir.Write("KZ-ZUZU.CFG", bytes);
  EXPECT_EQ(ReadDoorConfig("KZ-ZUZU.CFG").sysopName, "J\x81RGEN M\x94LLER");
}

TEST(ConfigLines, EmptyLinesCountAsLines) {
  TestDir dir;
  dir.Write("KZ-ZUZU.CFG", "0\r\n\r\n\r\n\r\n\r\n\r\n1\r\n17\r\n\r\nSUNDAY\r\n\r\n\r\n\r\n");
  // Only four of the 13 lines hold text. Skipping the empty ones would fail the count and move the
  // week and day settings to other positions.
  auto lines = ReadConfigLines("KZ-ZUZU.CFG", 13);
  ASSERT_EQ(lines.size(), 13u);
  EXPECT_EQ(lines[6], "1");
  EXPECT_EQ(lines[9], "SUNDAY");
  EXPECT_EQ(lines[12], "");
}

TEST(ConfigLines, ReadsExactlyTheLinesAskedFor) {
  TestDir dir;
  dir.Write("KZ-ZUZU.CFG", File(13) + "LOCKED OUT\r\n");
  auto lines = ReadConfigLines("KZ-ZUZU.CFG", 13);
  ASSERT_EQ(lines.size(), 13u);
  EXPECT_EQ(lines[12], "comment  ");
}

TEST(ConfigLines, FoundWhateverTheCaseOfItsNameButPathAsTyped) {
  TestDir dir;
  mkdir("pool", 0755);
  dir.Write("pool/Kz-Zuzu.Cfg", File(13));
  // The file's name is in mixed case, so neither the upper-case nor the lower-case request matches
  // it exactly.
  EXPECT_EQ(ReadConfigLines("pool/KZ-ZUZU.CFG", 13)[9], "sunday  ");
  EXPECT_EQ(ReadConfigLines(dir.path() + "/pool/kz-zuzu.cfg", 13)[9], "sunday  ");
}

TEST(ConfigLines, MissingOrShortFileIsARunTimeError) {
  TestDir dir;
  // Caught by hand rather than with EXPECT_THROW, because the error's code has to be checked too.
  try {
    ReadConfigLines("NONE.CFG", 13);
    ADD_FAILURE() << "no error for a missing file";
  } catch (const RunTimeError& e) {
    EXPECT_EQ(e.code, kFileNotFound);
  }
  dir.Write("SHORT.CFG", File(12));
  try {
    ReadConfigLines("SHORT.CFG", 13);
    ADD_FAILURE() << "no error for 12 lines";
  } catch (const RunTimeError& e) {
    EXPECT_EQ(e.code, kReadPastEnd);
  }
  dir.Write("SHORT.CFG", File(12));
  // The door's reader makes its own count check, so it is tried separately from ReadConfigLines.
  EXPECT_THROW(ReadDoorConfig("SHORT.CFG"), RunTimeError);
}

// Paths that name no readable configuration: each a run-time error with the
// code the programs report.
TEST(ConfigLines, PathsThatNameNoFile) {
  TestDir dir;
  mkdir("POOL.CFG", 0755);
  dir.Write("EMPTY.CFG", "");
  struct Case {
    const char* path;
    int code;
  } cases[] = {
      {"POOL.CFG", kReadPastEnd},  // a directory: there, but no file to read
      {"", kFileNotFound},
      {"nodir/KZ-ZUZU.CFG", kFileNotFound},
      {"EMPTY.CFG", kReadPastEnd},
  };
  // An empty file is found, so it fails for its line count and not as a missing file.
  for (const auto& c : cases) {
    try {
      ReadConfigLines(c.path, 13);
      ADD_FAILURE() << "no error for " << c.path;
    } catch (const RunTimeError& e) {
      EXPECT_EQ(e.code, c.code) << c.path;
    }
  }
}

}  // namespace
}  // namespace kz
