// kz-bench: how long the weekly update takes on a large pool, the files
// included, and how much of it is the scoring itself. Each run starts from
// a freshly written pool of the given size in a scratch directory; only
// the update is timed. Usage: kz-bench [directory for the scratch pool]
//
// For bench/table.py, single steps in the current directory:
//   kz-bench --pool PLAYERS   writes the pool of week 9, its results due
//   kz-bench --update         scores it once; prints "ms=... peak_kib=..."
//   kz-bench --season PLAYERS WEEKS
//                             a new pool's first WEEKS weeks, each scored by
//                             the update (for kz-pool correct, kz-bull --html)

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/files.h"
#include "common/records.h"
#include "common/score_week.h"
#include "common/sort_by_score.h"
#include "common/text.h"
#include "common/week_now.h"

namespace kz {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kWeek = 9;  // a week well into the season

std::string PlayerName(int i) {
  char name[32];
  std::snprintf(name, sizeof name, "PLAYER %05d", i);
  return name;
}

std::string RandomPicks(std::mt19937& random, int games) {
  std::uniform_int_distribution<int> pick(0, 2);
  std::string picks;
  for (int g = 0; g < games; ++g) picks += static_cast<char>('0' + pick(random));
  return picks;
}

// The pool of week kWeek with `players` players: standings, the week's
// picks, a table of weekly wins, the log of earlier weeks.
void WritePool(int players, int games, std::mt19937& random) {
  std::vector<Pair> standings, picks, wins, lastWeek;
  std::uniform_int_distribution<int> total(0, games * (kWeek - 1)), week(0, games);
  for (int i = 1; i <= players; ++i) {
    standings.push_back({PlayerName(i), ScoreText(total(random))});
    // Every player picks once, in an order far from the standings' (7919 is
    // prime to any size the bench uses); the product is taken in 64 bits.
    picks.push_back({PlayerName(static_cast<int>((int64_t{i} * 7919) % players) + 1),
                     RandomPicks(random, games)});
    lastWeek.push_back({PlayerName(i), ScoreText(week(random))});
  }
  for (int i = 1; i <= std::max(1, players / 20); ++i)
    wins.push_back({PlayerName(i), i == 1 ? "1" : ScoreText(1 + i % 4)});
  WriteFileAtomic("KZ-ZUZU.DAT", PairsText(standings));
  WriteFileAtomic(PicksFileName(kWeek), PairsText(picks));
  WriteFileAtomic("WEEKLY.WIN", PairsText(wins));
  WriteFileAtomic("WEEKLY.DAT", PairsText(lastWeek));
  std::string log;
  for (int w = 1; w < kWeek; ++w) {
    log += "SYSOP Updating Zuzu on 09-12-2024 23:10:05  *WEEK*=" + ScoreText(w) + "\r\n\r\n";
    for (int g = 0; g < games; ++g) log += std::string(59, ' ') + "  1\r\n";
    log += "*END*\r\n";
  }
  WriteFileAtomic("KZ-ZUZU.LOG", log);
  WriteWeekNow({PlainNumber(kWeek), WeekStatus::kNeedUpdate, PlainNumber(9)});
}

UpdateRequest Request(int games, std::mt19937& random) {
  UpdateRequest r;
  r.week = kWeek;
  r.callerName = "FRED C SMITH";
  r.now = {2024, 11, 6, 12, 0, 0};
  for (int g = 0; g < games; ++g)
    r.gameLines.push_back(std::string(15, ' ') + "VISITOR " + std::to_string(g) + " at HOME");
  r.results = RandomPicks(random, games);
  r.computerPicks = DrawComputerPicks(random, games);
  r.computerPlays = true;
  return r;
}

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

struct Figures {
  double min, median, max;
};

Figures Summary(std::vector<double> ms) {
  std::sort(ms.begin(), ms.end());
  return {ms.front(), ms[ms.size() / 2], ms.back()};
}

void Measure(int players, int games, int runs, double targetMs) {
  std::mt19937 random(20240911);
  std::vector<double> whole, scoring;
  for (int run = 0; run < runs; ++run) {
    WritePool(players, games, random);
    UpdateRequest r = Request(games, random);

    PoolFiles files = ReadPoolFiles(kWeek);
    Clock::time_point t0 = Clock::now();
    std::vector<PoolWrite> writes = ComputeUpdate(r, files);
    scoring.push_back(Ms(Clock::now() - t0));

    t0 = Clock::now();
    if (!ScoreWeek(r)) {
      std::fprintf(stderr, "kz-bench: the update did not run\n");
      exit(1);
    }
    whole.push_back(Ms(Clock::now() - t0));
    if (ReadPairs("KZ-ZUZU.DAT").size() < static_cast<size_t>(players)) {
      std::fprintf(stderr, "kz-bench: players lost in the update\n");
      exit(1);
    }
  }
  Figures w = Summary(whole), s = Summary(scoring);
  std::printf("%d players x %d games, %d runs:\n", players, games, runs);
  std::printf(
      "  whole update, files included: median %8.2f ms  (min %.2f, max %.2f)  "
      "target < %.0f ms: %s\n",
      w.median, w.min, w.max, targetMs, w.median < targetMs ? "met" : "MISSED");
  std::printf("  scoring and sorts in memory:  median %8.2f ms  (min %.2f, max %.2f)\n", s.median,
              s.min, s.max);
}

long PeakKib() {
  FILE* f = std::fopen("/proc/self/status", "r");
  if (!f) return -1;
  char line[256];
  long kib = -1;
  while (std::fgets(line, sizeof line, f))
    if (std::sscanf(line, "VmHWM: %ld", &kib) == 1) break;
  std::fclose(f);
  return kib;
}

constexpr int kGames = 16;

// One update of the pool in the current directory, timed, with the peak
// resident memory of the whole process.
int UpdateOnce() {
  std::mt19937 random(20241106);
  UpdateRequest r = Request(kGames, random);
  Clock::time_point t0 = Clock::now();
  bool ran = ScoreWeek(r);
  double ms = Ms(Clock::now() - t0);
  if (!ran) {
    std::fprintf(stderr, "kz-bench: the update did not run\n");
    return 1;
  }
  std::printf("ms=%.3f peak_kib=%ld\n", ms, PeakKib());
  return 0;
}

// Weeks 1 to `weeks` of a new pool of `players`, each week's picks (every
// player, in a shuffled order) scored by the update as the door does.
void WriteSeason(int players, int weeks) {
  std::mt19937 random(20240905);
  for (int w = 1; w <= weeks; ++w) {
    std::vector<Pair> picks;
    picks.reserve(static_cast<size_t>(players));
    for (int i = 1; i <= players; ++i)
      picks.push_back({PlayerName(static_cast<int>((int64_t{i} * 7919) % players) + 1),
                       RandomPicks(random, kGames)});
    WriteFileAtomic(PicksFileName(w), PairsText(picks));
    WriteWeekNow({PlainNumber(w), WeekStatus::kNeedUpdate, PlainNumber(9)});
    UpdateRequest r = Request(kGames, random);
    r.week = w;
    r.computerPlays = false;
    if (!ScoreWeek(r)) throw std::runtime_error("the update did not run");
  }
}

}  // namespace
}  // namespace kz

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  if (argc == 3 && std::string(argv[1]) == "--pool") {
    std::mt19937 random(20240911);
    kz::WritePool(std::atoi(argv[2]), kz::kGames, random);
    return 0;
  }
  if (argc == 4 && std::string(argv[1]) == "--season") {
    try {
      kz::WriteSeason(std::atoi(argv[2]), std::atoi(argv[3]));
      return 0;
    } catch (const std::exception& e) {
      std::fprintf(stderr, "kz-bench: %s\n", e.what());
      return 1;
    }
  }
  if (argc == 2 && std::string(argv[1]) == "--update") {
    try {
      return kz::UpdateOnce();
    } catch (const std::exception& e) {
      std::fprintf(stderr, "kz-bench: %s\n", e.what());
      return 1;
    }
  }
  std::string base = argc > 1 ? argv[1] : ".";
  std::string tmpl = base + "/kz-bench-XXXXXX";
  if (!mkdtemp(tmpl.data())) {
    std::perror("kz-bench: cannot make the scratch directory");
    return 1;
  }
  fs::path old = fs::current_path();
  std::printf("kz-bench: the weekly update in %s\n", fs::absolute(tmpl).c_str());
  fs::current_path(tmpl);
  int status = 0;
  try {
    kz::Measure(200, 100, 21, 20);
    kz::Measure(10000, 16, 5, 1000);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "kz-bench: %s\n", e.what());
    status = 1;
  }
  fs::current_path(old);
  std::error_code ec;
  fs::remove_all(tmpl, ec);
  return status;
}
