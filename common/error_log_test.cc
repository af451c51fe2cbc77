#include "common/error_log.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include "common/test_dir.h"

namespace kz {
namespace {

TEST(ErrorLog, TheEntrySaysWhoWhenAndWhat) {
  EXPECT_EQ(
      ErrorLogEntry("DE Duvi", "open KZ.ANS: No such file or directory", {1993, 9, 12, 20, 15, 7}),
      "DE Duvi on 09-12-1993 at 20:15:07: open KZ.ANS: No such file or directory");
}

// One log whatever the case of its name: a new one takes the name the
// writer asks for, an existing one is appended to under its own name.
TEST(ErrorLog, OneFileWhateverTheCaseOfItsName) {
  struct Case {
    const char* existing;  // the log already there, or nullptr
    const char* newName;
    const char* written;
  } cases[] = {
      {nullptr, kDoorErrorLogName, "KZ-ZUZU.err"},
      {nullptr, kErrorLogFile, "KZ-ZUZU.ERR"},
      {"kz-zuzu.Err", kDoorErrorLogName, "kz-zuzu.Err"},
      {"KZ-ZUZU.ERR", kDoorErrorLogName, "KZ-ZUZU.ERR"},
  };
  for (const Case& c : cases) {
    TestDir dir;
    if (c.existing) dir.Write(c.existing, "old\r\n");
    EXPECT_FALSE(AppendErrorLog("new\r\n", c.newName));
    EXPECT_EQ(dir.Read(c.written), std::string(c.existing ? "old\r\n" : "") + "new\r\n")
        << c.written;
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
  }
}

// A log that cannot be written is a value for the caller, never a throw
// that would end the program in the middle of telling something else.
TEST(ErrorLog, AFailedWriteIsReturned) {
  TestDir dir;
  ASSERT_EQ(mkdir("KZ-ZUZU.err", 0755), 0);
  std::optional<RunTimeError> failed;
  EXPECT_NO_THROW(failed = AppendErrorLog("new\r\n", kDoorErrorLogName));
  ASSERT_TRUE(failed);
  EXPECT_NE(std::string(failed->what()).find("KZ-ZUZU.err"), std::string::npos) << failed->what();
}

}  // namespace
}  // namespace kz
