// A correction and a new season ended at each of their write points in
// turn, as kz-pool killed there ends (and the recovery the next lock makes
// ended at each of its own): whoever locks the pool next finds it exactly
// as before or exactly as after, and a correction left undone is made whole
// by running it again.
#include <gtest/gtest.h>

#include <filesystem>

#include "admin/test_admin.h"
#include "common/pool_lock.h"
#include "common/test_season.h"
#include "common/test_write_points.h"

namespace kz {
namespace {

using Snapshot = std::map<std::string, std::string>;

void Recover() { PoolLock lock; }

// Every file under the current directory but the pool's lock, by path.
Snapshot Take() {
  Snapshot files;
  for (const auto& e : std::filesystem::recursive_directory_iterator("."))
    if (e.is_regular_file() && e.path().filename() != kPoolLockFile)
      files[e.path().lexically_relative(".").string()] = ReadFile(e.path().string());
  return files;
}

// Runs `command` ended at each point in turn from the pool `before`; counts
// how it was found.
void EndAtEveryPoint(const Snapshot& before, const Snapshot& after,
                     const std::vector<std::string>& command, const std::string& what) {
  int points = 0, sawBefore = 0, sawAfter = 0;
  for (int at = 0;; ++at) {
    TestDir dir;
    for (const auto& [name, bytes] : before) dir.Write(name, bytes);
    if (!StoppedAt(at, [&] { KzPool(command); })) break;
    ++points;
    for (int again = 0; StoppedAt(again, Recover); ++again) {
    }
    Recover();
    Snapshot now = Take();
    if (now == before) {
      ++sawBefore;
      EXPECT_FALSE(std::filesystem::exists("SEASON-X")) << what << ", point " << at;
      ASSERT_EQ(KzPool(command).status, 0);
      EXPECT_EQ(Take(), after) << what << ", point " << at << ": run again";
    } else if (now == after) {
      ++sawAfter;
    } else {
      for (const auto& [name, bytes] : now)
        if (before.count(name) ? before.at(name) != bytes : true)
          if (after.count(name) ? after.at(name) != bytes : true) ADD_FAILURE() << "  " << name;
      FAIL() << what << ", point " << at << ": neither before nor after";
    }
  }
  EXPECT_GT(points, 10) << what;
  EXPECT_GT(sawBefore, 0) << what;
  EXPECT_GT(sawAfter, 0) << what;
  printf("%s: %d write points: %d as before, %d as after\n", what.c_str(), points, sawBefore,
         sawAfter);
}

// Four weeks, the second entered wrong.
Snapshot WrongSeason(const PlannedSeason& s) {
  TestDir dir;
  WritePoolConfig(dir, true);
  for (size_t w = 0; w < s.weeks.size(); ++w)
    PlayWeek(s, w, w == 1 ? WrongResults(s.weeks[w].results) : s.weeks[w].results);
  return PoolSnapshot();
}

TEST(KzPoolCrash, ACorrectionEndedAtAnyWritePoint) {
  PlannedSeason s = RandomSeason(21, 4);
  s.computerPlays = true;
  const Snapshot before = WrongSeason(s);
  const std::vector<std::string> command{"POOL.CFG", "correct", "2", s.weeks[1].results};
  Snapshot after;
  {
    TestDir dir;
    for (const auto& [name, bytes] : before) dir.Write(name, bytes);
    ASSERT_EQ(KzPool(command).status, 0);
    after = Take();
  }
  ASSERT_NE(before, after);
  EndAtEveryPoint(before, after, command, "correction");
}

TEST(KzPoolCrash, ANewSeasonEndedAtAnyWritePoint) {
  const Snapshot before = WrongSeason(RandomSeason(22, 3));
  const std::vector<std::string> command{"POOL.CFG", "new-season", "X"};
  Snapshot after;
  {
    TestDir dir;
    for (const auto& [name, bytes] : before) dir.Write(name, bytes);
    ASSERT_EQ(KzPool(command).status, 0);
    after = Take();
  }
  EndAtEveryPoint(before, after, command, "new season");
}

}  // namespace
}  // namespace kz
