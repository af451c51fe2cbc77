#include "bulletin/run.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <regex>

#include "bulletin/fake_bull_host.h"
#include "common/files.h"
#include "common/pool_lock.h"
#include "common/test_clock_step.h"
#include "common/test_crash.h"
#include "common/test_dir.h"
#include "common/test_odd_files.h"

namespace kz {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

// A pool directory of a standard week: the configuration (with a locked-out
// name after its 13 lines), week 5, six players.
void WriteStandardPool(const TestDir& dir) {
  dir.Write("KZ-ZUZU.CFG",
            "0\r\n/bbs/node1/DOOR.SYS\r\nJohn Sysop\r\nTest Board\r\n  KZBULL.ASC  \r\n"
            "KZBULL.ANS\r\n1\r\n17\r\nTRUST\r\ntuesday\r\nSunday\r\nNO\r\nGo Team\r\n"
            "LOCKED OUT CALLER\r\n");
  dir.Write("WEEK.NOW", " 5 \r\nUSER UPDATED\r\n 1 \r\n");
  dir.Write("WEEKLY.DAT",
            "\"JOHN SMITH\",\" 12\"\r\n\"MARY JONES\",\" 11\"\r\n\"BOB\",\" 11\"\r\n"
            "\"A VERY LONG PLAYER NAME HERE\",\" 10\"\r\n\"SYSOP's Computer!\",\" 9\"\r\n"
            "\"SIXTH PLAYER\",\" 2\"\r\n");
  dir.Write("KZ-ZUZU.DAT",
            "\"MARY JONES\",\" 50\"\r\n\"JOHN SMITH\",\" 48\"\r\n\"BOB\",\" 45\"\r\n"
            "\"SYSOP's Computer!\",\" 40\"\r\n\"A VERY LONG PLAYER NAME HERE\",\" 39\"\r\n"
            "\"SIXTH PLAYER\",\" 7\"\r\n");
  dir.Write("WEEKLY.WIN",
            "\"JOHN SMITH\",\" 3\"\r\n\"MARY JONES\",\" 2\"\r\n\"BOB\",\"1\"\r\n"
            "\"SYSOP's Computer!\",\"1\"\r\n\"SIXTH PLAYER\",\"1\"\r\n");
}

// An expected bulletin from testdata/: written readably, one line per line
// ended by "|", "^[" for ESC and "═" for the code page 437 byte 205; turned
// here into the file's bytes with CR LF line ends.
std::string Expected(const std::string& name) {
  std::string text = ReadFile(std::string(KZ_BULL_TESTDATA) + "/" + name);
  std::string out;
  for (const std::string& line : SplitLines(text)) {
    std::string l = line.substr(0, line.size() - 1);  // the end marker
    for (size_t p; (p = l.find("^[")) != std::string::npos;) l.replace(p, 2, "\x1b");
    for (size_t p; (p = l.find("═")) != std::string::npos;) l.replace(p, 3, "\xCD");
    out += l + "\r\n";
  }
  return out;
}

// The error log, with the program name and real date in front of a note on a
// refused file taken away.
std::string ErrorLog(const TestDir& dir) {
  static const std::regex kNoteStamp(R"(^\S+ on \d\d-\d\d-\d{4} at \d\d:\d\d:\d\d)");
  return std::regex_replace(dir.Read("KZ-ZUZU.ERR"), kNoteStamp, "");
}

const char* const kStamp = "The KZ-BULL.EXE Program at 23:10:05  09-12-2024";

TEST(RunBulletin, StandardRunWritesBothBulletinsByteForByte) {
  TestDir dir;
  WriteStandardPool(dir);
  FakeBullHost fake;
  EXPECT_EQ(RunBulletin("KZ-ZUZU.CFG", fake.host), 0);
  EXPECT_EQ(dir.Read("KZBULL.ASC"), Expected("standard.asc.txt"));
  EXPECT_EQ(dir.Read("KZBULL.ANS"), Expected("standard.ans.txt"));
  EXPECT_EQ(ErrorLog(dir), "<missing>");
  EXPECT_THAT(fake.pauses, ElementsAre(kCompletedPause));
}

TEST(RunBulletin, StandardRunShowsItsProgress) {
  TestDir dir;
  WriteStandardPool(dir);
  FakeBullHost fake;
  RunBulletin("  KZ-ZUZU.CFG", fake.host);  // leading blanks of the tail skipped
  ConsoleModel s = fake.Screen();
  // The second banner's paths, centred by the banner's rule: "Path to ASCII
  // Bulletin : KZBULL.ASC" is 35 long, (82 - 35) / 2 = 23.5 -> 24; the ANSI
  // one is 34 long -> 24.
  EXPECT_EQ(s.Text(5, 24, 35), "Path to ASCII Bulletin : KZBULL.ASC");
  EXPECT_EQ(s.Text(6, 24, 34), "Path to ANSI Bulletin : KZBULL.ANS");
  // "Making ASCII Bulletin" was blanked (50 columns from 15) once the ANSI
  // bulletin was begun.
  EXPECT_EQ(s.Text(7, 15, 50), std::string(50, ' '));
  EXPECT_TRUE(s.Coloured(7, 15, 50, 14, 1));
  EXPECT_EQ(s.Text(8, 25, 35), "Making RIP Compatible ANSI Bulletin");
  EXPECT_EQ(s.Text(9, 37, 9), "COMPLETED");
  EXPECT_TRUE(s.Coloured(9, 37, 9, 14, 1));
  EXPECT_EQ(s.row, 11);
  EXPECT_EQ(s.col, 10);
  EXPECT_EQ(s.bells, 0);
  // "Making ASCII Bulletin" stood at row 7 column 32 before that.
  EXPECT_THAT(fake.Output(), HasSubstr("\x1b[7;32HMaking ASCII Bulletin"));
}

TEST(RunBulletin, BannerIsDrawnFirstWithoutPathsThenWithThem) {
  TestDir dir;
  WriteStandardPool(dir);
  FakeBullHost fake;
  RunBulletin("KZ-ZUZU.CFG", fake.host);
  std::string out = fake.Output();
  const std::string title = "KZ-Zuzu V1.80+ BULLETIN GENERATOR";
  size_t first = out.find(title);
  ASSERT_NE(first, std::string::npos);
  size_t second = out.find(title, first + 1);
  ASSERT_NE(second, std::string::npos);
  EXPECT_EQ(out.find(title, second + 1), std::string::npos);
  // The first banner's path rows are empty: 25 long -> (82 - 25) / 2 = 28.5
  // -> 28, 24 long -> 29; each followed at once by the next screen code.
  std::string firstBanner = out.substr(first, second - first);
  EXPECT_THAT(firstBanner, HasSubstr("\x1b[5;28HPath to ASCII Bulletin : \x1b"));
  EXPECT_THAT(firstBanner, HasSubstr("\x1b[6;29HPath to ANSI Bulletin : \x1b"));
  EXPECT_EQ(firstBanner.find("KZBULL"), std::string::npos);
  EXPECT_EQ(out.find("Making"), out.find("Making", second));  // after the second
  // The second banner was begun in 7/0, not in the 14/1 the first one left.
  ConsoleModel s = fake.Screen();
  EXPECT_TRUE(s.Coloured(1, 1, 5, 7, 0));
  EXPECT_TRUE(s.Coloured(2, 1, 5, 0, 0));
}

// Writes `count` records "NAME n"," n" (n from 1) to a list file.
void WriteRecords(const TestDir& dir, const std::string& file, int count) {
  std::string bytes;
  for (int n = 1; n <= count; ++n)
    bytes += "\"NAME " + std::to_string(n) + "\",\" " + std::to_string(n) + "\"\r\n";
  dir.Write(file, bytes);
}

TEST(RunBulletin, PoolListsMissingShortOrLongStillGiveBothBulletins) {
  const std::string blank72(72, ' '), blank59(59, ' ');
  // "NAME 1" is 6 long: 16 blanks fill its 22 columns, 19 its 25.
  const std::string row1 = "    NAME 1" + std::string(16, ' ') + "    1 " + std::string(12, ' ') +
                           "NAME 1" + std::string(16, ' ') + "   1  ";
  const std::string row5 = "    NAME 5" + std::string(16, ' ') + "    5 " + std::string(12, ' ') +
                           "NAME 5" + std::string(16, ' ') + "   5  ";
  const std::string top1 = std::string(20, ' ') + "NAME 1" + std::string(19 + 8, ' ') + " 1    ";
  const std::string top4 = std::string(20, ' ') + "NAME 4" + std::string(19 + 8, ' ') + " 4    ";
  struct Case {
    const char* name;
    int records;         // in each list file; 0: no list files
    const char* weekly;  // the names the files are written under
    const char* overall;
    const char* win;
    std::string line7, line11, line15, line18;
  } cases[] = {
      {"no list files", 0, "", "", "", blank72, blank72, blank59, blank59},
      {"one record each", 1, "WEEKLY.DAT", "KZ-ZUZU.DAT", "WEEKLY.WIN", row1, blank72, top1,
       blank59},
      {"longer than 200", 250, "WEEKLY.DAT", "KZ-ZUZU.DAT", "WEEKLY.WIN", row1, row5, top1, top4},
      {"names in lower case", 5, "weekly.dat", "kz-zuzu.dat", "Weekly.Win", row1, row5, top1, top4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestDir dir;
    WriteStandardPool(dir);
    for (const char* f : {"WEEKLY.DAT", "KZ-ZUZU.DAT", "WEEKLY.WIN"}) unlink(f);
    if (c.records > 0)
      for (const char* f : {c.weekly, c.overall, c.win}) WriteRecords(dir, f, c.records);
    FakeBullHost fake;
    EXPECT_EQ(RunBulletin("KZ-ZUZU.CFG", fake.host), 0);
    std::vector<std::string> ascii = SplitLines(dir.Read("KZBULL.ASC"));
    ASSERT_EQ(ascii.size(), 22u);
    EXPECT_EQ(ascii[6], c.line7);
    EXPECT_EQ(ascii[10], c.line11);
    EXPECT_EQ(ascii[14], c.line15);
    EXPECT_EQ(ascii[17], c.line18);
    std::vector<std::string> ansi = SplitLines(dir.Read("KZBULL.ANS"));
    ASSERT_EQ(ansi.size(), 24u);
    EXPECT_EQ(ansi[7], "\x1b[1;33;40m" + c.line7);
    EXPECT_EQ(ErrorLog(dir), "<missing>");
    EXPECT_THAT(fake.pauses, ElementsAre(kCompletedPause));
    EXPECT_EQ(fake.Screen().Text(9, 37, 9), "COMPLETED");
  }
}

TEST(RunBulletin, WeekFromStartWeekWhenWeekNowIsMissingOrEmpty) {
  for (const char* weekNow : {static_cast<const char*>(""), static_cast<const char*>(nullptr)}) {
    TestDir dir;
    WriteStandardPool(dir);  // start week 1
    if (weekNow) dir.Write("WEEK.NOW", weekNow);
    else unlink("WEEK.NOW");
    FakeBullHost fake;
    RunBulletin("KZ-ZUZU.CFG", fake.host);
    // 32 + 2 + 15 + 2 + 14 = 65 long: 7 blanks.
    EXPECT_EQ(SplitLines(dir.Read("KZBULL.ASC"))[19],
              "       THE DE DUVI is Presently on Week 1 of a TOTAL of 17 to be Played!");
    EXPECT_EQ(ErrorLog(dir), "<missing>");                             // silently
    EXPECT_EQ(dir.Read("WEEK.NOW"), weekNow ? weekNow : "<missing>");  // never created
  }
}

TEST(RunBulletin, EmptyCommandTailShowsTheUsageOnly) {
  for (const char* tail : {"", "   "}) {
    TestDir dir;
    WriteStandardPool(dir);
    FakeBullHost fake;
    EXPECT_EQ(RunBulletin(tail, fake.host), 0);
    ConsoleModel s = fake.Screen();
    EXPECT_EQ(s.bells, 1);
    EXPECT_EQ(s.Text(1, 1, 80), std::string(80, ' '));
    std::string usage =
        " Invoke program with Config File on Command Line  EXAMPLE:KZ-BULL KZ-ZUZU.CFG";
    EXPECT_EQ(s.Text(2, 1, usage.size() + 1), usage + " ");
    EXPECT_THAT(fake.pauses, IsEmpty());
    EXPECT_EQ(dir.Read("KZBULL.ASC"), "<missing>");
    EXPECT_EQ(ErrorLog(dir), "<missing>");
  }
}

// The log's report of a bad configuration, ending with the line that names
// the file and what is wrong with it.
std::string ConfigErrorLog(const std::string& which) {
  return "\r\nThe KZ-BULL.EXE Program at 23:10:05  09-12-2024\r\n"
         "Has a probable error in the CFG file you are using.\r\n"
         "Have you updated to the CFG for this version of the game?\r\n" +
         which + "\r\n\r\n";
}

TEST(RunBulletin, MissingOrShortConfigurationIsReportedAndLogged) {
  struct Case {
    const char* name;
    const char* config;  // nullptr: no file
    bool banner;         // the file was opened, so the banner was drawn
    const char* which;   // the log's line naming the file
  } cases[] = {
      {"missing", nullptr, false, "cannot open KZ-ZUZU.CFG: No such file or directory"},
      {"12 lines",
       "0\r\n2\r\n3\r\n4\r\nA.ASC\r\nA.ANS\r\n1\r\n17\r\n9\r\nMONDAY\r\nSUNDAY\r\nNO\r\n", true,
       "KZ-ZUZU.CFG: 12 lines, 13 needed"},
      {"empty", "", true, "KZ-ZUZU.CFG: 0 lines, 13 needed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestDir dir;
    if (c.config) dir.Write("KZ-ZUZU.CFG", c.config);
    FakeBullHost fake;
    EXPECT_EQ(RunBulletin("KZ-ZUZU.CFG", fake.host), 0);
    EXPECT_EQ(ErrorLog(dir), ConfigErrorLog(c.which));
    ConsoleModel s = fake.Screen();
    EXPECT_EQ(s.Text(9, 15, 50), "  Probable Error in CFG File. See KZ-ZUZU.ERR File");
    EXPECT_EQ(s.bells, 2);
    EXPECT_THAT(fake.pauses, ElementsAre(kFailurePause));
    EXPECT_EQ(s.Text(2, 26, 33) == "KZ-Zuzu V1.80+ BULLETIN GENERATOR", c.banner);
    EXPECT_EQ(dir.Read("A.ASC"), "<missing>");
  }
}

TEST(RunBulletin, ConfigurationOfExactly13LinesWithoutLastLineEndIsEnough) {
  TestDir dir;
  dir.Write("KZ-ZUZU.CFG", "0\nx\nx\nx\nA.ASC\nA.ANS\n3\n17\nx\nMONDAY\nSUNDAY\nNO\nCOMMENT");
  FakeBullHost fake;
  RunBulletin("KZ-ZUZU.CFG", fake.host);
  EXPECT_EQ(ErrorLog(dir), "<missing>");
  EXPECT_THAT(dir.Read("A.ASC"), HasSubstr("Presently on Week 3 of a TOTAL of 17 to be"));
  EXPECT_NE(dir.Read("A.ANS"), "<missing>");
}

TEST(RunBulletin, ConfigurationFoundWhateverTheCaseOfItsName) {
  TestDir dir;
  WriteStandardPool(dir);
  rename("KZ-ZUZU.CFG", "kz-zuzu.cfg");
  FakeBullHost fake;
  RunBulletin("KZ-ZUZU.CFG", fake.host);
  EXPECT_EQ(dir.Read("KZBULL.ASC"), Expected("standard.asc.txt"));
}

// The pool with other bulletin paths on configuration lines 5 and 6.
void WritePoolWithPaths(const TestDir& dir, const std::string& ascii, const std::string& ansi) {
  WriteStandardPool(dir);
  dir.Write("KZ-ZUZU.CFG", "0\r\nx\r\nx\r\nx\r\n" + ascii + "\r\n" + ansi +
                               "\r\n1\r\n17\r\nx\r\ntuesday\r\nSunday\r\nNO\r\nGo Team\r\n");
}

std::string BulletinErrorLog(const std::string& kind) {
  return "\r\n" + std::string(kStamp) + "\r\nis Unable to Make " + kind +
         " Bulletin! Please Check Path and Bulletin Name \r\n\r\n";
}

// The error log's note on a bulletin path that is no plain file: the case
// "a device" (/dev/full) and "a directory" (SUBDIR).
std::string DeviceNote(const std::string& name) {
  if (name == "a device") return ": /dev/full is a character device, not a plain file\r\n";
  if (name == "a directory") return ": SUBDIR is a directory, not a plain file\r\n";
  return "";
}

TEST(RunBulletin, UnwritableAsciiBulletinIsReportedAndNoAnsiIsMade) {
  struct Case {
    const char* name;
    const char* asciiPath;
  } cases[] = {
      {"no such directory", "NO-DIR/KZBULL.ASC"},
      {"a directory", "SUBDIR"},
      {"empty path", "   "},
      // A device is never written: it is noted in the log first.
      {"a device", "/dev/full"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestDir dir;
    mkdir("SUBDIR", 0755);
    WritePoolWithPaths(dir, c.asciiPath, "KZBULL.ANS");
    FakeBullHost fake;
    EXPECT_EQ(RunBulletin("KZ-ZUZU.CFG", fake.host), 0);
    EXPECT_EQ(ErrorLog(dir), DeviceNote(c.name) + BulletinErrorLog("ASCII"));
    EXPECT_EQ(dir.Read("KZBULL.ANS"), "<missing>");
    ConsoleModel s = fake.Screen();
    EXPECT_EQ(s.Text(9, 15, 50), "     Unable to Make ASCII Bulletin! Error Noted!  ");
    EXPECT_EQ(s.Text(7, 32, 21), "Making ASCII Bulletin");
    EXPECT_EQ(s.bells, 2);
    EXPECT_THAT(fake.pauses, ElementsAre(kFailurePause));
  }
}

TEST(RunBulletin, UnwritableAnsiBulletinIsReportedAfterTheAsciiOne) {
  struct Case {
    const char* name;
    const char* asciiPath;
    const char* ansiPath;
  } cases[] = {
      {"no such directory", "KZBULL.ASC", "NO-DIR/KZBULL.ANS"},
      {"empty path", "KZBULL.ASC", "   "},
      {"a directory", "KZBULL.ASC", "SUBDIR"},
      // A device is never written: it is noted in the log first.
      {"a device", "KZBULL.ASC", "/dev/full"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestDir dir;
    mkdir("SUBDIR", 0755);
    WritePoolWithPaths(dir, c.asciiPath, c.ansiPath);
    FakeBullHost fake;
    EXPECT_EQ(RunBulletin("KZ-ZUZU.CFG", fake.host), 0);
    EXPECT_EQ(ErrorLog(dir), DeviceNote(c.name) + BulletinErrorLog("ANSI"));
    EXPECT_EQ(dir.Read("KZBULL.ASC"), Expected("standard.asc.txt"));
    ConsoleModel s = fake.Screen();
    EXPECT_EQ(s.Text(9, 15, 50), "     Unable to Make ANSI Bulletin! Error Noted!   ");
    EXPECT_EQ(s.Text(8, 25, 35), "Making RIP Compatible ANSI Bulletin");
    EXPECT_EQ(s.bells, 2);
    EXPECT_THAT(fake.pauses, ElementsAre(kFailurePause));
  }
}

// No output may be written over a pool file, the configuration or the
// other outputs: the run refuses with one line and writes nothing at all.
TEST(RunBulletin, AnOutputNamingAPoolFileTheConfigurationOrAnotherOutputIsRefused) {
  struct Case {
    const char* ascii;
    const char* ansi;
    const char* html;  // "" for no page
    const char* says;  // the refusal's line
  } cases[] = {
      {"KZBULL.ASC", "KZBULL.ANS", "KZ-ZUZU.DAT", "KZ-ZUZU.DAT names the pool file KZ-ZUZU.DAT"},
      {"KZBULL.ASC", "KZBULL.ANS", "kz-zuzu.dat", "kz-zuzu.dat names the pool file kz-zuzu.dat"},
      {"KZBULL.ASC", "KZBULL.ANS", "WEEK.NOW", "WEEK.NOW names the pool file WEEK.NOW"},
      {"KZBULL.ASC", "KZBULL.ANS", "KZBULL.ASC", "KZBULL.ASC names the same file as KZBULL.ASC"},
      {"KZBULL.ASC", "KZBULL.ANS", "kzbull.ans", "kzbull.ans names the same file as KZBULL.ANS"},
      {"KZBULL.ASC", "KZBULL.ANS", "KZ-ZUZU.CFG",
       "KZ-ZUZU.CFG names the configuration KZ-ZUZU.CFG"},
      {"KZBULL.ASC", "KZBULL.ANS", "link.html", "link.html names the pool file KZ-ZUZU.DAT"},
      {"WEEKLY.WIN", "KZBULL.ANS", "", "WEEKLY.WIN names the pool file WEEKLY.WIN"},
      {"KZBULL.ASC", "KZ-ZUZU.LOG", "", "KZ-ZUZU.LOG names the pool file KZ-ZUZU.LOG"},
      {"KZBULL.ASC", "kz-zuzu.cfg", "", "kz-zuzu.cfg names the configuration KZ-ZUZU.CFG"},
      // One file for both would overwrite the ASCII bulletin.
      {"KZBULL.ASC", "KZBULL.ASC", "", "KZBULL.ASC names the same file as KZBULL.ASC"},
      {"KZBULL.ASC", "kzbull.asc", "", "kzbull.asc names the same file as KZBULL.ASC"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.ascii) + " " + c.ansi + " " + c.html);
    TestDir dir;
    WritePoolWithPaths(dir, c.ascii, c.ansi);
    symlink("KZ-ZUZU.DAT", "link.html");
    const auto before = PoolFilesNow();
    FakeBullHost fake;
    BullOptions options;
    options.htmlPath = c.html;
    EXPECT_EQ(RunBulletin("KZ-ZUZU.CFG", fake.host, options), 0);
    std::string log = dir.Read("KZ-ZUZU.ERR");
    EXPECT_THAT(log, HasSubstr(std::string(c.says) + ": nothing written\r\n"));
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
    auto after = PoolFilesNow();
    after.erase("KZ-ZUZU.ERR");
    EXPECT_EQ(after, before);
    EXPECT_EQ(fake.Screen().bells, 2);
  }
}

TEST(RunBulletin, FailuresAreAppendedToTheDoorsErrorLogWhateverItsCase) {
  TestDir dir;
  dir.Write("KZ-ZUZU.err", "door's line\r\n");
  FakeBullHost fake;
  RunBulletin("KZ-ZUZU.CFG", fake.host);  // no configuration file
  EXPECT_EQ(
      ReadFile("KZ-ZUZU.err"),
      "door's line\r\n" + ConfigErrorLog("cannot open KZ-ZUZU.CFG: No such file or directory"));
  EXPECT_FALSE(std::filesystem::exists("KZ-ZUZU.ERR"));  // no second log
}

TEST(RunBulletin, ExistingBulletinsAreTruncatedAndRewrittenInPlace) {
  TestDir dir;
  WriteStandardPool(dir);
  dir.Write("KZBULL.ASC", std::string(5000, 'x'));
  dir.Write("real.ans", std::string(5000, 'y'));
  symlink("real.ans", "KZBULL.ANS");  // a sysop's link to the BBS's file
  FakeBullHost fake;
  RunBulletin("KZ-ZUZU.CFG", fake.host);
  EXPECT_EQ(dir.Read("KZBULL.ASC"), Expected("standard.asc.txt"));
  EXPECT_EQ(dir.Read("real.ans"), Expected("standard.ans.txt"));
}

// End-to-end: the real program, its screen going to a file as under a BBS
// event.
class KzBullProgram : public ::testing::Test {
 protected:
  int Run(const std::string& args, const std::string& prefix = "") {
    std::string cmd = "cd '" + dir_.path() + "' && " + prefix + KZ_BULL_EXE + " " + args +
                      " >screen.out 2>stderr.out";
    return std::system(cmd.c_str());
  }
  TestDir dir_;
};

TEST_F(KzBullProgram, StandardRun) {
  WriteStandardPool(dir_);
  EXPECT_EQ(Run("KZ-ZUZU.CFG"), 0);
  EXPECT_EQ(dir_.Read("KZBULL.ASC"), Expected("standard.asc.txt"));
  EXPECT_EQ(dir_.Read("KZBULL.ANS"), Expected("standard.ans.txt"));
  EXPECT_THAT(dir_.Read("screen.out"), HasSubstr("COMPLETED"));
  EXPECT_EQ(dir_.Read("stderr.out"), "");
}

TEST_F(KzBullProgram, MissingConfigurationIsLoggedWithTheClocksTime) {
  if (FakeTimeLibrary().empty()) GTEST_SKIP() << "no libfaketime";
  // The clock starts at that second and runs ten times as fast, so the
  // failure's pause is a tenth as long.
  EXPECT_EQ(Run("MISSING.CFG", FakeTimeCommand("@2024-09-12 23:10:05 x10")), 0);
  EXPECT_EQ(ErrorLog(dir_), ConfigErrorLog("cannot open MISSING.CFG: No such file or directory"));
}

// Whatever stands in place of a file kz-bull opens, it ends within seconds
// (a regression is killed by the timeout) with exit status 0, tells what it
// found on its screen, on standard error and in the error log, and leaves
// the pool's lock free. A list or WEEK.NOW there counts as missing: the
// bulletins are still made.
TEST_F(KzBullProgram, OddFilesAreReportedAndNothingHangs) {
  if (FakeTimeLibrary().empty()) GTEST_SKIP() << "no libfaketime";
  struct File {
    const char* name;
    bool bulletinsMade;
  } files[] = {{"KZ-ZUZU.CFG", false}, {"WEEK.NOW", true},   {"WEEKLY.DAT", true},
               {"KZ-ZUZU.DAT", true},  {"WEEKLY.WIN", true}, {"KZBULL.ASC", false},
               {"KZBULL.ANS", false}};
  for (const File& file : files) {
    for (const OddFile& odd : OddFiles()) {
      SCOPED_TRACE(std::string(file.name) + " is " + odd.kind);
      for (const auto& e : std::filesystem::directory_iterator(dir_.path()))
        std::filesystem::remove_all(e.path());
      WriteStandardPool(dir_);
      std::filesystem::remove(dir_.path() + "/" + file.name);
      ASSERT_TRUE(odd.make(dir_.path() + "/" + file.name));
      // The failure pause runs ten times as fast.
      EXPECT_EQ(Run("KZ-ZUZU.CFG", "timeout -s KILL 10 " + FakeTimeCommand("+0 x10")), 0);
      std::string what = std::string(file.name) + " is a";
      EXPECT_THAT(dir_.Read("screen.out"), HasSubstr(what));
      EXPECT_THAT(dir_.Read("stderr.out"), HasSubstr(what));
      EXPECT_THAT(dir_.Read("KZ-ZUZU.ERR"), HasSubstr(what));
      if (file.bulletinsMade) {
        EXPECT_THAT(dir_.Read("screen.out"), HasSubstr("COMPLETED"));
      }
      EXPECT_NO_THROW(PoolLock(0));
    }
  }
}

// kz-bull's pause (a second after a failure) runs on the steady clock: an
// hour's step of the wall clock either way neither stalls nor shortens it.
TEST(KzBullClock, ThePauseOutlastsAClockStepEitherWay) {
  for (const char* to : {"2024-09-12 22:10:05", "2024-09-13 00:10:05"}) {
    SteppedClock clock("2024-09-12 23:10:05");
    if (!clock.Available()) GTEST_SKIP() << "no libfaketime";
    TestDir dir;  // no configuration: the failure's pause
    double took =
        SecondsWithAStep("cd '" + dir.path() + "' && " + clock.Environment() + "timeout 20 " +
                             KZ_BULL_EXE + " KZ-ZUZU.CFG >screen.out 2>stderr.out",
                         clock, 0.1, to);
    EXPECT_GT(took, 0.95) << to;
    EXPECT_LT(took, 8) << to;
    EXPECT_THAT(dir.Read("KZ-ZUZU.ERR"), HasSubstr("Has a probable error in the CFG file"));
  }
}

TEST_F(KzBullProgram, NoArgumentsShowsTheUsage) {
  EXPECT_EQ(Run(""), 0);
  EXPECT_THAT(dir_.Read("screen.out"),
              HasSubstr("\a\r\n Invoke program with Config File on Command Line  "
                        "EXAMPLE:KZ-BULL KZ-ZUZU.CFG"));
}

// A door killed half way through the weekly update of week 5 had written
// week 6 and new lists: the bulletins are those of the pool before it.
TEST(RunBulletin, AnUpdateLeftHalfDoneIsPutBackBeforeTheBulletinsAreMade) {
  TestDir dir;
  WriteStandardPool(dir);
  LeaveHalfDoneUpdate({"WEEK.NOW", "WEEKLY.DAT", "KZ-ZUZU.DAT", "WEEKLY.WIN"}, [] {
    WriteFileAtomic("WEEK.NOW", " 6 \r\nUSER UPDATED\r\n 1 \r\n");
    WriteFileAtomic("WEEKLY.DAT", "\"NEW LEADER\",\" 14\"\r\n");
    WriteFileAtomic("KZ-ZUZU.DAT", "\"NEW LEADER\",\" 99\"\r\n");
  });
  FakeBullHost fake;
  EXPECT_EQ(RunBulletin("KZ-ZUZU.CFG", fake.host), 0);
  EXPECT_EQ(dir.Read("KZBULL.ASC"), Expected("standard.asc.txt"));
  EXPECT_EQ(dir.Read("KZBULL.ANS"), Expected("standard.ans.txt"));
  EXPECT_EQ(dir.Read("KZ-ZUZU.JNL"), "<missing>");
  EXPECT_EQ(ErrorLog(dir), "<missing>");
}

// A board of a league beside the standard pool: its LEAGUE.CFG (the owner's
// alone, as it holds a key) and the league's lists as kz-league keeps them.
void WriteLeague(const TestDir& dir) {
  dir.Write("LEAGUE.CFG",
            "# the pool's place in the league\r\nleague = NFC-East\r\naddress = 2:5020/3\r\n"
            "hub = 2:5020/1\r\noutbound = /var/spool/ftn/outb\r\ninbound = /var/spool/ftn/inb\r\n"
            "key = board-three-secret-key\r\nascii_bulletin = LEAGUE.ASC\r\n"
            "ansi_bulletin = LEAGUE.ANS\r\n");
  chmod("LEAGUE.CFG", 0600);
  dir.Write("LEAGUE.DAT",
            "\"MARY JONES\",\"2:5020/2\",\" 50\"\r\n\"JOHN SMITH\",\"2:5020/1\",\" 48\"\r\n"
            "\"BOB\",\"2:5020/3\",\" 48\"\r\n\"ANN LEE\",\"2:5020/4\",\" 45\"\r\n"
            "\"JOHN SMITH\",\"2:5020/3\",\" 44\"\r\n"
            "\"A VERY LONG PLAYER NAME HERE\",\"2:5020/2\",\" 40\"\r\n"
            "\"P7\",\"2:5020/1\",\" 30\"\r\n\"P8\",\"2:5020/1\",\" 30\"\r\n"
            "\"P9\",\"2:5020/4\",\" 29\"\r\n\"P10\",\"2:5020/4\",\" 28\"\r\n"
            "\"P11\",\"2:5020/2\",\" 27\"\r\n\"P12\",\"2:5020/3\",\" 1\"\r\n");
  dir.Write("LEAGUE.WIN",
            "\"MARY JONES\",\"2:5020/2\",\" 2\"\r\n\"BOB\",\"2:5020/3\",\"1\"\r\n"
            "\"ANN LEE\",\"2:5020/4\",\"1\"\r\n\"JOHN SMITH\",\"2:5020/1\",\"1\"\r\n"
            "\"P9\",\"2:5020/4\",\"1\"\r\n");
  dir.Write("LEAGUE.WEK",
            " 4 \r\n\"MARY JONES\",\"2:5020/2\",\" 12\"\r\n\"BOB\",\"2:5020/3\",\" 11\"\r\n");
}

// A league pool's files, each an odd file in turn: named on the screen, on
// standard error and in the log; the pool's own bulletins are made all the
// same and nothing hangs.
TEST_F(KzBullProgram, OddLeagueFilesAreReportedAndThePoolsBulletinsMade) {
  if (FakeTimeLibrary().empty()) GTEST_SKIP() << "no libfaketime";
  for (const char* name :
       {"LEAGUE.CFG", "LEAGUE.DAT", "LEAGUE.WIN", "LEAGUE.WEK", "LEAGUE.ASC", "LEAGUE.ANS"}) {
    for (const OddFile& odd : OddFiles()) {
      SCOPED_TRACE(std::string(name) + " is " + odd.kind);
      for (const auto& e : std::filesystem::directory_iterator(dir_.path()))
        std::filesystem::remove_all(e.path());
      WriteStandardPool(dir_);
      WriteLeague(dir_);
      std::filesystem::remove(dir_.path() + "/" + name);
      ASSERT_TRUE(odd.make(dir_.path() + "/" + name));
      EXPECT_EQ(Run("KZ-ZUZU.CFG", "timeout -s KILL 10 " + FakeTimeCommand("+0 x10")), 0);
      std::string what = std::string(name) + " is a";
      EXPECT_THAT(dir_.Read("screen.out"), HasSubstr(what));
      EXPECT_THAT(dir_.Read("stderr.out"), HasSubstr(what));
      EXPECT_THAT(dir_.Read("KZ-ZUZU.ERR"), HasSubstr(what));
      EXPECT_EQ(dir_.Read("KZBULL.ASC"), Expected("standard.asc.txt"));
      EXPECT_EQ(dir_.Read("KZBULL.ANS"), Expected("standard.ans.txt"));
      EXPECT_NO_THROW(PoolLock(0));
    }
  }
}

TEST(RunBulletin, ALeaguePoolAlsoWritesTheLeagueBulletinsByteForByte) {
  TestDir dir;
  WriteStandardPool(dir);
  WriteLeague(dir);
  FakeBullHost fake;
  EXPECT_EQ(RunBulletin("KZ-ZUZU.CFG", fake.host), 0);
  EXPECT_EQ(dir.Read("KZBULL.ASC"), Expected("standard.asc.txt"));
  EXPECT_EQ(dir.Read("KZBULL.ANS"), Expected("standard.ans.txt"));
  EXPECT_EQ(dir.Read("LEAGUE.ASC"), Expected("league.asc.txt"));
  EXPECT_EQ(dir.Read("LEAGUE.ANS"), Expected("league.ans.txt"));
  EXPECT_EQ(ErrorLog(dir), "<missing>");
  ConsoleModel s = fake.Screen();
  EXPECT_EQ(s.Text(8, 15, 50),
            std::string(14, ' ') + "Making League Bulletins" + std::string(13, ' '));
  EXPECT_EQ(s.Text(9, 37, 9), "COMPLETED");
  EXPECT_THAT(fake.pauses, ElementsAre(kCompletedPause));

  // With --charset=utf8 the league's bulletins are UTF-8 like the pool's.
  RunBulletin("KZ-ZUZU.CFG", fake.host, {.charset = "utf8", .htmlPath = ""});
  EXPECT_THAT(dir.Read("LEAGUE.ASC"), HasSubstr("     \u2550\u2550\u2550"));
}

TEST(RunBulletin, ALeagueWithNothingScoredYetGivesBlankRows) {
  TestDir dir;
  WriteStandardPool(dir);
  WriteLeague(dir);
  for (const char* name : {"LEAGUE.DAT", "LEAGUE.WIN", "LEAGUE.WEK"}) std::remove(name);
  FakeBullHost fake;
  RunBulletin("KZ-ZUZU.CFG", fake.host);
  std::vector<std::string> lines = SplitLines(dir.Read("LEAGUE.ASC"));
  ASSERT_EQ(lines.size(), 27u);
  EXPECT_EQ(lines[2], std::string(32, ' ') + "League Standings");
  for (size_t row = 6; row < 16; ++row) EXPECT_EQ(lines[row], std::string(57, ' ')) << row;
  for (size_t row = 19; row < 23; ++row) EXPECT_EQ(lines[row], std::string(65, ' ')) << row;
  EXPECT_EQ(lines[24], std::string(23, ' ') + "No League Week Has Been Scored Yet");
  EXPECT_EQ(lines[25], std::string(20, ' ') + "0 Players on 0 Boards Play in the League");
  EXPECT_EQ(ErrorLog(dir), "<missing>");
}

// The league's settings are refused whole, or a league bulletin cannot be
// written: the pool's own bulletins are made all the same, the fault is
// logged, and the run ends as every failed one does (status 0).
TEST(RunBulletin, ALeagueFaultLeavesThePoolsBulletinsAndIsLogged) {
  struct Case {
    const char* what;
    const char* config;  // replaces LEAGUE.CFG's bulletin lines
    mode_t mode;
    const char* logged;
    const char* shown;
  } cases[] = {
      {"bad line", "ascii_bulletin LEAGUE.ASC\r\nansi_bulletin = LEAGUE.ANS\r\n", 0600,
       "is Unable to Make the League Bulletins: LEAGUE.CFG line 8: not a key = value line\r\n",
       "Unable to Make League Bulletins! Error Noted!"},
      {"others may read it", nullptr, 0644,
       "is Unable to Make the League Bulletins: ", "Unable to Make League Bulletins! Error Noted!"},
      {"ASCII path", "ascii_bulletin = NO/SUCH/DIR/L.ASC\r\nansi_bulletin = LEAGUE.ANS\r\n", 0600,
       "is Unable to Make League ASCII Bulletin! Please Check Path and Bulletin Name \r\n",
       "Unable to Make League ASCII Bulletin! Error Noted!"},
      {"ANSI path", "ascii_bulletin = LEAGUE.ASC\r\nansi_bulletin = NO/SUCH/DIR/L.ANS\r\n", 0600,
       "is Unable to Make League ANSI Bulletin! Please Check Path and Bulletin Name \r\n",
       "Unable to Make League ANSI Bulletin! Error Noted!"},
      // A path naming a pool file, one of the pool's outputs, a league file
      // or the other league bulletin is refused before anything is written.
      {"a pool file", "ascii_bulletin = kz-zuzu.dat\r\nansi_bulletin = LEAGUE.ANS\r\n", 0600,
       "is Unable to Make the League Bulletins: kz-zuzu.dat names the pool file kz-zuzu.dat\r\n",
       "Unable to Make League Bulletins! Error Noted!"},
      {"the pool's bulletin", "ascii_bulletin = ./KZBULL.ASC\r\nansi_bulletin = LEAGUE.ANS\r\n",
       0600,
       "is Unable to Make the League Bulletins: ./KZBULL.ASC names the same file as KZBULL.ASC\r\n",
       "Unable to Make League Bulletins! Error Noted!"},
      {"a league file", "ascii_bulletin = LEAGUE.ASC\r\nansi_bulletin = League.Dat\r\n", 0600,
       "is Unable to Make the League Bulletins: League.Dat names the same file as LEAGUE.DAT\r\n",
       "Unable to Make League Bulletins! Error Noted!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestDir dir;
    WriteStandardPool(dir);
    WriteLeague(dir);
    if (c.config) {
      std::string cfg = dir.Read("LEAGUE.CFG");
      cfg = cfg.substr(0, cfg.find("ascii_bulletin")) + c.config;
      dir.Write("LEAGUE.CFG", cfg);
    }
    chmod("LEAGUE.CFG", c.mode);
    const std::string standings = dir.Read("KZ-ZUZU.DAT"), league = dir.Read("LEAGUE.DAT");
    FakeBullHost fake;
    EXPECT_EQ(RunBulletin("KZ-ZUZU.CFG", fake.host), 0);
    EXPECT_EQ(dir.Read("KZBULL.ASC"), Expected("standard.asc.txt"));
    EXPECT_EQ(dir.Read("KZBULL.ANS"), Expected("standard.ans.txt"));
    EXPECT_EQ(dir.Read("LEAGUE.ANS"), "<missing>");
    EXPECT_EQ(dir.Read("KZ-ZUZU.DAT"), standings);
    EXPECT_EQ(dir.Read("LEAGUE.DAT"), league);
    EXPECT_THAT(ErrorLog(dir), HasSubstr(std::string("\r\n") + kStamp + "\r\n" + c.logged));
    EXPECT_THAT(ErrorLog(dir), Not(HasSubstr("secret")));
    EXPECT_EQ(fake.Screen().Text(9, 20, static_cast<int>(strlen(c.shown))), c.shown);
    EXPECT_THAT(fake.pauses, ElementsAre(kFailurePause));
  }
}

// In a league pool the league's files are the pool's: a pool bulletin
// there is refused and nothing is written; without LEAGUE.CFG the same
// path is an ordinary file.
TEST(RunBulletin, APoolBulletinNamingALeagueFileIsRefusedInALeaguePool) {
  TestDir dir;
  WriteStandardPool(dir);
  std::string cfg = dir.Read("KZ-ZUZU.CFG");
  dir.Write("KZ-ZUZU.CFG", cfg.replace(cfg.find("KZBULL.ANS"), 10, "league.win"));
  FakeBullHost alone;
  RunBulletin("KZ-ZUZU.CFG", alone.host);
  EXPECT_EQ(dir.Read("league.win"), Expected("standard.ans.txt"));

  std::remove("league.win");
  WriteLeague(dir);
  const std::string wins = dir.Read("LEAGUE.WIN");
  std::remove("KZBULL.ASC");
  FakeBullHost fake;
  EXPECT_EQ(RunBulletin("KZ-ZUZU.CFG", fake.host), 0);
  EXPECT_EQ(dir.Read("LEAGUE.WIN"), wins);
  EXPECT_EQ(dir.Read("KZBULL.ASC"), "<missing>");
  EXPECT_EQ(dir.Read("LEAGUE.ASC"), "<missing>");
  EXPECT_THAT(ErrorLog(dir), HasSubstr("league.win names the same file as LEAGUE.WIN: nothing "
                                       "written"));
}

// A lock that cannot be had (here its file cannot be opened) makes no
// bulletin and is reported and logged like the other failures.
TEST(RunBulletin, APoolThatCannotBeLockedIsReportedAndLogged) {
  TestDir dir;
  WriteStandardPool(dir);
  std::filesystem::create_directory("KZ-ZUZU.LCK");
  FakeBullHost fake;
  EXPECT_EQ(RunBulletin("KZ-ZUZU.CFG", fake.host), 0);
  EXPECT_EQ(dir.Read("KZBULL.ASC"), "<missing>");
  EXPECT_EQ(dir.Read("KZBULL.ANS"), "<missing>");
  EXPECT_THAT(ErrorLog(dir),
              HasSubstr(std::string("\r\n") + kStamp +
                        "\r\nis Unable to Read the Pool Files: cannot lock the pool"));
  ConsoleModel s = fake.Screen();
  EXPECT_EQ(s.Text(9, 22, 37), "Unable to Read the Pool! Error Noted!");
  EXPECT_EQ(s.bells, 2);
  EXPECT_THAT(fake.pauses, ElementsAre(kFailurePause));
}

}  // namespace
}  // namespace kz
