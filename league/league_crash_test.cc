// A hub's run and a board's run of kz-league ended at each of their write
// points in turn, as a kz-league killed there ends: the next run (after the
// recovery the next lock makes) leaves everything exactly as one whole run
// would have, with nothing left over.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "common/pool_lock.h"
#include "common/test_write_points.h"
#include "league/test_league.h"

namespace kz {
namespace {

using Tree = std::map<std::string, std::string>;

constexpr char kKey[] = "crash-test-key-0123456789";

// Every file under `root` but the pools' locks, by path.
Tree Take(const std::string& root) {
  Tree files;
  for (const auto& e : std::filesystem::recursive_directory_iterator(root))
    if (e.is_regular_file() && e.path().filename() != kPoolLockFile)
      files[e.path().lexically_relative(root).string()] = ReadFile(e.path().string());
  return files;
}

void Put(const std::string& root, const Tree& tree) {
  std::filesystem::remove_all(root);
  for (const auto& [name, bytes] : tree) {
    std::filesystem::create_directories(std::filesystem::path(root + "/" + name).parent_path());
    WriteFileAtomic(root + "/" + name, bytes);
  }
  for (const char* d : {"hub/in", "hub/out", "b1/in", "b1/out"})
    std::filesystem::create_directories(root + "/" + d);
  chmod((root + "/hub/pool/LEAGUE.CFG").c_str(), 0600);
  chmod((root + "/b1/pool/LEAGUE.CFG").c_str(), 0600);
}

// Ends the run of `board` at each point in turn from `before` and checks
// that one more whole run then gives `after`.
void EndAtEveryPoint(const std::string& root, const TestBoard& board, const Tree& before,
                     const std::string& what) {
  Put(root, before);
  ASSERT_EQ(RunLeagueIn(board).status, 0);
  const Tree after = Take(root);
  int points = 0;
  for (int at = 0;; ++at) {
    Put(root, before);
    if (!StoppedAt(at, [&] { RunLeagueIn(board); })) break;
    ++points;
    LeagueRunResult again = RunLeagueIn(board);
    ASSERT_EQ(again.status, 0) << what << ", point " << at << ": " << again.err;
    Tree now = Take(root);
    if (now != after) {
      for (const auto& [name, bytes] : now)
        if (!after.count(name) || after.at(name) != bytes) ADD_FAILURE() << "  differs: " << name;
      for (const auto& [name, bytes] : after)
        if (!now.count(name)) ADD_FAILURE() << "  missing: " << name;
      FAIL() << what << ", point " << at << ": not as one whole run leaves it";
    }
  }
  EXPECT_GT(points, 10) << what;
  printf("%s: %d write points\n", what.c_str(), points);
}

TEST(LeagueCrash, AHubAndABoardEndedAtAnyWritePoint) {
  TestDir dir;
  const std::string root = dir.path() + "/league";
  TestBoard hub{"hub", {2, 5020, 100, 0}, root + "/hub"};
  TestBoard b1{"b1", {2, 5020, 200, 0}, root + "/b1"};
  std::filesystem::create_directories(root);
  SetUpBoard(hub, HubConfig(hub, {"2:5020/200 " + std::string(kKey)}), TestSchedule(2, 2));
  SetUpBoard(b1, BoardConfig(b1, hub, kKey), TestSchedule(2, 2));
  ScoreTestWeek(hub, 1, {{"ANN", "12"}, {"BOB", "21"}}, "12");
  ScoreTestWeek(b1, 1, {{"CAL", "12"}}, "12");

  // The board makes its week and attaches it.
  EndAtEveryPoint(root, b1, Take(root), "board's export");
  Put(root, Take(root));
  RunLeagueIn(b1);
  Carry(b1, hub);
  // The hub takes them in, merges and makes the board's standings.
  const Tree atHub = Take(root);
  EndAtEveryPoint(root, hub, atHub, "hub's run");
  Put(root, atHub);
  RunLeagueIn(hub);
  Carry(hub, b1);
  // The board takes the standings in.
  EndAtEveryPoint(root, b1, Take(root), "board's import");
}

}  // namespace
}  // namespace kz
