#include "door/call/setup_files.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <vector>

#include "common/errors.h"
#include "common/files.h"
#include "common/test_dir.h"
#include "door/call/startup.h"
#include "door/platform/fake_host.h"
#include "door/platform/local_screen.h"

namespace kz {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

std::string ConfigBytes(const std::string& line1, const std::string& dropFile) {
  return line1 + "\r\n" + dropFile +
         "\r\nFred C Smith\r\nThe Den\r\nB.TXT\r\nB.ANS\r\n1\r\n17\r\nTRUST\r\nTUESDAY\r\n"
         "SUNDAY\r\nNO\r\nCOMMENT\r\n";
}

// The reader reads a plain file whatever the case of its name, and leaves
// anything else to be read at its turn, noting nothing now.
TEST(ReadSetupFile, OnlyAPlainFileIsReadAtOnce) {
  TestDir dir;
  dir.Write("door.sys", "COM1:\r\n38400\r\n");
  std::filesystem::create_directory("DIR.SYS");
  ASSERT_EQ(mkfifo("PIPE.SYS", 0600), 0);
  SetupFile plain = ReadSetupFile("DOOR.SYS");
  EXPECT_EQ(plain.found, FileFound::kRead);
  EXPECT_EQ(plain.path, "DOOR.SYS");
  EXPECT_EQ(plain.lines, (std::vector<std::string>{"COM1:", "38400"}));
  EXPECT_EQ(ReadSetupFile("NONE.SYS").found, FileFound::kMissing);
  EXPECT_EQ(ReadSetupFile("DIR.SYS").found, FileFound::kAtItsTurn);
  EXPECT_EQ(ReadSetupFile("PIPE.SYS").found, FileFound::kAtItsTurn);
  EXPECT_FALSE(FileExists("KZ-ZUZU.ERR"));
}

// A file longer than any one read comes whole, its lines split as every
// pool file's are (CR LF or LF, the last one unended, a DOS end-of-file mark
// dropped).
TEST(ReadSetupFile, ALongFileIsReadWhole) {
  TestDir dir;
  std::string bytes;
  std::vector<std::string> lines;
  for (int i = 0; i < 9000; ++i) {
    lines.push_back("LINE " + std::to_string(i));
    bytes += lines.back() + (i % 2 ? "\n" : "\r\n");
  }
  lines.push_back("LAST");
  bytes += "LAST\x1a";
  ASSERT_GT(bytes.size(), 65536u);
  dir.Write("POOL.CFG", bytes);
  SetupFile file = ReadSetupFile("pool.cfg");
  EXPECT_EQ(file.found, FileFound::kRead);
  EXPECT_EQ(file.lines, lines);
}

// Start-up reads its files before it shows anything, yet a drop file that
// is no plain file is refused where it always was: after the pool's week
// state is set up, and never when line 1 ended the call first.
TEST(ReadSetupFile, ADropFileRefusedAtItsTurn) {
  for (const char* line1 : {"FOSSIL", "9600"}) {
    TestDir dir;
    FakeHost host;
    LocalScreen screen;
    Door door{host, screen};
    dir.Write("POOL.CFG", ConfigBytes(line1, "DOOR.SYS"));
    ASSERT_EQ(mkfifo("DOOR.SYS", 0600), 0);
    bool refused = std::string(line1) == "9600";
    if (refused) {
      EXPECT_EQ(StartUp(door, ParseDoorOptions({"POOL.CFG"}, "")), StartOutcome::kEnd);
      EXPECT_THAT(dir.Read("KZ-ZUZU.err"), Not(HasSubstr("not a plain file")));
      EXPECT_FALSE(FileExists("WEEK.NOW"));
    } else {
      EXPECT_THROW(StartUp(door, ParseDoorOptions({"POOL.CFG"}, "")), NotAPlainFile);
      EXPECT_TRUE(FileExists("WEEK.NOW"));
      EXPECT_THAT(dir.Read("KZ-ZUZU.err"), HasSubstr("not a plain file"));
    }
  }
}

}  // namespace
}  // namespace kz
