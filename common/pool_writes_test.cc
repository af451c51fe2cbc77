/*
 * Checks that dropping writes to files deleted later leaves the same end state, first on the bare
 * list of changes, then by applying such a list to real files in a test directory.
 */
#include "common/pool_writes.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace kz
