#include "common/pool_writes.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "common/errors.h"

#include "common/test_dir.h"

namespace kz {
namespace {

std::vector<std::string> Shown(const std::vector<PoolWrite>& writes) {
  std::vector<std::string> s;
  for (const auto& w : writes)
    s.push_back(std::string(w.kind == PoolWrite::kAppend    ? "+"
                            : w.kind == PoolWrite::kReplace ? "="
                                                            : "-") +
                w.name);
  return s;
}

TEST(PoolWrites, WritesToAFileDeletedLaterAreDropped) {
  std::vector<PoolWrite> writes{
      {PoolWrite::kAppend, "LOG", "x"},   {PoolWrite::kAppend, "W.DAT", "y"},
      {PoolWrite::kReplace, "WORK", "z"}, {PoolWrite::kDelete, "W.DAT", ""},
      {PoolWrite::kDelete, "WORK", ""},   {PoolWrite::kReplace, "WORK", "n"},
  };
  // Only a later delete drops a write, so the last WORK stays; the deletes stay too, as a file may
  // predate the list.
  EXPECT_EQ(Shown(WithoutDeadWrites(writes)),
            (std::vector<std::string>{"+LOG", "-W.DAT", "-WORK", "=WORK"}));
}

TEST(PoolWrites, TheEndIsAsIfEveryChangeWereMade) {
  TestDir dir;
  dir.Write("W.DAT", "old");
  // WORK's write is dropped, so its delete meets a missing file and must not fail.
  ApplyPoolWrites({{PoolWrite::kAppend, "W.DAT", "more"},
                   {PoolWrite::kReplace, "WORK", "z"},
                   {PoolWrite::kAppend, "LOG", "a"},
                   {PoolWrite::kAppend, "LOG", "b"},
                   {PoolWrite::kDelete, "W.DAT", ""},
                   {PoolWrite::kDelete, "WORK", ""}});
  EXPECT_EQ(dir.Read("W.DAT"), "<missing>");
  EXPECT_EQ(dir.Read("WORK"), "<missing>");
  EXPECT_EQ(dir.Read("LOG"), "ab");
  // The commit leaves no journal behind.
  EXPECT_EQ(dir.Read("KZ-ZUZU.JNL"), "<missing>");
}

// A file appended to and then kept under a second name before it is
// deleted: the append stays (the second name holds it), the backup is the
// same file, and a failure afterwards puts back the old file at its old
// length. A second name for a file the change leaves in place is written
// out instead, so the two never share a file changed later.
TEST(PoolWrites, ASecondNameTakesAFileTheChangeThenDeletes) {
  TestDir dir;
  dir.Write("W.DAT", "old");
  ApplyPoolWrites({{PoolWrite::kAppend, "W.DAT", "+c"},
                   {PoolWrite::kReplace, "W.BAK", "old+c", "W.DAT"},
                   {PoolWrite::kDelete, "W.DAT", ""}});
  EXPECT_EQ(dir.Read("W.BAK"), "old+c");
  EXPECT_EQ(dir.Read("W.DAT"), "<missing>");

  dir.Write("W.DAT", "old");
  dir.Write("X.DAT", "x");
  ApplyPoolWrites({{PoolWrite::kReplace, "X.BAK", "x", "X.DAT"}});
  struct stat a, b;
  ASSERT_EQ(stat((dir.path() + "/X.DAT").c_str(), &a), 0);
  ASSERT_EQ(stat((dir.path() + "/X.BAK").c_str(), &b), 0);
  EXPECT_NE(a.st_ino, b.st_ino);

  EXPECT_THROW(ApplyPoolWrites({{PoolWrite::kAppend, "W.DAT", "+c"},
                                {PoolWrite::kReplace, "W.BAK", "old+c", "W.DAT"},
                                {PoolWrite::kDelete, "W.DAT", ""},
                                {PoolWrite::kReplace, "NO-SUCH-DIR/F", "z"}}),
               RunTimeError);
  EXPECT_EQ(dir.Read("W.DAT"), "old");
  EXPECT_EQ(dir.Read("W.BAK"), "old+c");  // as the first change left it
  EXPECT_EQ(dir.Read("KZ-ZUZU.JNL"), "<missing>");
}

}  // namespace
}  // namespace kz
