#include "common/small_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "common/errors.h"
#include "common/files.h"
#include "common/test_dir.h"
#include "common/test_odd_files.h"

namespace kz {
namespace {

// A small file reads as ReadFile reads it: whatever the case of its name,
// whole however long, and empty when it is empty.
TEST(ReadSmallFile, ReadsAsReadFileDoes) {
  TestDir dir;
  std::string longText;
  for (int i = 0; i < 5000; ++i) longText += "LINE " + std::to_string(i) + "\r\n";
  ASSERT_GT(longText.size(), 32768u);
  dir.Write("week.now", " 3 \r\nCOMMENT\r\n 2 \r\n");
  dir.Write("LONG.TXT", longText);
  dir.Write("EMPTY.TXT", "");
  EXPECT_EQ(ReadSmallFile("WEEK.NOW"), " 3 \r\nCOMMENT\r\n 2 \r\n");
  EXPECT_EQ(ReadSmallFile("LONG.TXT"), longText);
  EXPECT_EQ(ReadSmallFile("EMPTY.TXT"), "");
}

// What ReadFile refuses it refuses with the same error: a missing file, and
// anything but a plain file (noted in the error log).
TEST(ReadSmallFile, RefusesAsReadFileDoes) {
  TestDir dir;
  try {
    ReadSmallFile("NONE.TXT");
    ADD_FAILURE() << "a missing file was read";
  } catch (const RunTimeError& e) {
    EXPECT_EQ(e.code, kFileNotFound);
    EXPECT_EQ(std::string(e.what()), "cannot open NONE.TXT: No such file or directory");
  }
  ASSERT_TRUE(MakeFifo("WEEK.NOW"));
  EXPECT_THROW(ReadSmallFile("WEEK.NOW"), NotAPlainFile);
  EXPECT_NE(dir.Read("KZ-ZUZU.err").find("WEEK.NOW"), std::string::npos);
}

// A descriptor is read from where it stands to its end; a failed read is
// nullopt.
TEST(ReadToEnd, ReadsOnFromWhereTheDescriptorStands) {
  TestDir dir;
  dir.Write("A.TXT", "0123456789");
  int fd = open("A.TXT", O_RDONLY);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(lseek(fd, 4, SEEK_SET), 4);
  EXPECT_EQ(ReadToEnd(fd), "456789");
  close(fd);
  int writeOnly = open("A.TXT", O_WRONLY);
  ASSERT_GE(writeOnly, 0);
  EXPECT_EQ(ReadToEnd(writeOnly), std::nullopt);
  close(writeOnly);
}

}  // namespace
}  // namespace kz
