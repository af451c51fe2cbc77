// The weekly update ended at each of its write points in turn, as a
// program killed there ends: every change to the directory and every write
// to a file is a point (in the update, and again in the recovery that the
// next lock makes). Whoever locks the pool next must find it exactly as
// before the update or exactly as after it. The points are found by
// standing in for the C library's write calls in this test program only.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <map>

#include "common/files.h"
#include "common/journal.h"
#include "common/pool_lock.h"
#include "common/records.h"
#include "common/score_week.h"
#include "common/test_dir.h"
#include "common/test_process.h"
#include "common/test_write_points.h"
#include "common/text.h"

namespace kz {
namespace {

using Snapshot = std::map<std::string, std::string>;  // file name -> bytes

std::vector<Pair> Players(int n, int score) {
  std::vector<Pair> pairs;
  for (int i = 0; i < n; ++i)
    pairs.push_back({"PLAYER " + std::to_string(i), ScoreText(score + i % 3)});
  return pairs;
}

// The pools the update starts from: week 5 due, with lists written as the
// update writes them (its backups become second names of the old files),
// with lists in another form (backups written out), and a new pool.
struct Pool {
  const char* what;
  void (*write)(const TestDir&);
} const kPools[] = {
    {"lists as the update writes them",
     [](const TestDir& dir) {
       dir.Write("KZ-ZUZU.DAT", PairsText(Players(30, 20)));
       dir.Write("WEEKLY.DAT", PairsText(Players(30, 2)));
       dir.Write("WEEKLY.WIN", PairsText({{"PLAYER 1", " 2"}, {"PLAYER 2", "1"}}));
     }},
    {"lists with LF line ends",
     [](const TestDir& dir) {
       dir.Write("KZ-ZUZU.DAT", "\"PLAYER 1\",\" 7\"\n\"PLAYER 2\",\" 9\"\n");
       dir.Write("WEEKLY.WIN", "\"PLAYER 1\",\"1\"\n");
     }},
    {"a new pool", [](const TestDir&) {}},
    // Scored on several threads, its large lists written at once.
    {"lists of a large pool",
     [](const TestDir& dir) {
       dir.Write("KZ-ZUZU.DAT", PairsText(Players(50000, 20)));
       dir.Write("WEEKLY.DAT", PairsText(Players(50000, 2)));
       std::vector<Pair> picks = Players(50000, 0);
       for (Pair& p : picks) p.text = "1201";
       picks.push_back({"NEW PLAYER", "2222"});
       dir.Write("WEEK5.DAT", PairsText(picks));
     }},
};

void WritePool(const TestDir& dir, const Pool& pool) {
  dir.Write("WEEK.NOW", " 5 \r\nNEED UPDATE\r\n 9 \r\n");
  std::vector<Pair> picks;
  for (int i = 0; i < 30; i += 2) picks.push_back({"PLAYER " + std::to_string(i), "1201"});
  picks.push_back({"NEW PLAYER", "2222"});
  dir.Write("WEEK5.DAT", PairsText(picks));
  dir.Write("WEEK6.DAT", "");
  dir.Write("KZ-ZUZU.LOG",
            "JOHN SMITH Updating Zuzu on 09-05-2024 20:00:00  *WEEK*= 4\r\n"
            "\r\n*END*\r\n");
  pool.write(dir);
}

UpdateRequest Request() {
  UpdateRequest r;
  r.week = 5;
  r.callerName = "JOHN SMITH";
  r.now = {2024, 9, 12, 20, 5, 9};
  r.gameLines = {"game one", "game two", "game three", "game four"};
  r.results = "1202";
  r.computerPicks = "1122";
  r.computerPlays = true;
  return r;
}

void Update() {
  if (!ScoreWeek(Request())) _exit(2);
}

void Recover() { PoolLock lock; }

TEST(ScoreWeekCrash, EndedAtAnyWritePointThePoolIsBeforeOrAfter) {
  for (const Pool& pool : kPools) {
    Snapshot before, after;
    unsigned updateKinds = 0;
    {
      TestDir dir;
      WritePool(dir, pool);
      before = PoolFilesNow();
      *kindsSeen = 0;
      Update();
      updateKinds = *kindsSeen;
      after = PoolFilesNow();
    }
    ASSERT_NE(before, after);
    int points = 0, recoveries = 0, sawBefore = 0, sawAfter = 0;
    *kindsSeen = 0;
    for (int at = 0;; ++at) {
      TestDir dir;
      WritePool(dir, pool);
      if (!StoppedAt(at, Update)) break;
      ++points;
      // The recovery ended at each of its own points, then run through.
      for (int again = 0; StoppedAt(again, Recover); ++again) ++recoveries;
      Recover();
      Snapshot now = PoolFilesNow();
      if (now == before) ++sawBefore;
      else if (now == after) ++sawAfter;
      else {
        ADD_FAILURE() << pool.what << ", point " << at << ": neither before nor after";
        for (const auto& [name, bytes] : now)
          if (before[name] != bytes && after[name] != bytes) ADD_FAILURE() << "  " << name;
        break;
      }
    }
    EXPECT_GT(points, 10) << pool.what;
    EXPECT_GT(sawBefore, 0) << pool.what;
    EXPECT_GT(sawAfter, 0) << pool.what;
    // The old files are kept by second names; the log only grows and is
    // cut back.
    EXPECT_TRUE(updateKinds & (1u << kLink)) << pool.what;
    EXPECT_TRUE(*kindsSeen & (1u << kTruncate)) << pool.what;
    printf("%s: %d write points, %d recovery points: %d as before, %d as after\n", pool.what,
           points, recoveries, sawBefore, sawAfter);
  }
}

}  // namespace
}  // namespace kz
