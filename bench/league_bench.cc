// kz-league-bench: writes a hub's pool of a large league for make bench to
// time kz-league's merge in. Usage:
//   kz-league-bench DIRECTORY BOARDS PLAYERS WEEKS
// makes DIRECTORY/pool (the hub's pool, its WEEKS weeks scored, PLAYERS
// players of its own), DIRECTORY/in (every other board's WEEKS week files,
// PLAYERS players each, as the mailer leaves them) and DIRECTORY/out.

#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "common/files.h"
#include "common/log_block.h"
#include "common/records.h"
#include "common/schedule_file.h"
#include "common/score_week.h"
#include "common/text.h"
#include "common/week_games.h"
#include "common/week_now.h"
#include "league/league_pool.h"
#include "league/week_file.h"

namespace kz {
namespace {

constexpr int kGames = 16;

// Run writes this key to the member's line in LEAGUE.CFG and gives it to WeekFileText for the same
// board, so both uses must get the same number.
std::string Key(int board) {
  char key[40];
  std::snprintf(key, sizeof key, "bench-key-of-board-%04d", board);
  return key;
}

// Board 0 is 2:5020/100, the hub's address in LEAGUE.CFG; the members follow from 101.
FtnAddress Board(int board) { return {2, 5020, 100 + board, 0}; }

// Names depend only on the position, so each board has the same "PLAYER 00001" and so on, and only
// the board tells them apart.
std::vector<Pair> Players(std::mt19937& random, int players, const std::string& results) {
  std::uniform_int_distribution<int> pick(0, 2), right(0, 1);
  std::vector<Pair> list;
  for (int i = 1; i <= players; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "PLAYER %05d", i);
    std::string picks;
    // Half the picks copy the result; the rest are drawn from 0 to 2 and hit a third of the time,
    // so about two in three are correct, near 10.7 of 16 games.
    for (char r : results) picks += right(random) ? r : static_cast<char>('0' + pick(random));
    list.push_back({name, picks});
  }
  return list;
}

int Run(const std::string& dir, int boards, int players, int weeks) {
  std::filesystem::create_directories(dir + "/pool");
  std::filesystem::create_directories(dir + "/in");
  std::filesystem::create_directories(dir + "/out");
  // From here on bare file names land in the pool, while `dir` must be absolute to keep reaching
  // in and out.
  std::filesystem::current_path(dir + "/pool");
  // The fixed seed makes runs with the same arguments repeatable.
  std::mt19937 random(24);
  std::string nfl;
  for (int w = 1; w <= weeks; ++w) {
    nfl += ScheduleRecordBytes(std::to_string(w));
    for (int g = 0; g < kGames; ++g)
      nfl += ScheduleRecordBytes("Visitor" + std::to_string(g) + " at Home" + std::to_string(g));
  }
  WriteFileAtomic("NFL.TXT", nfl);
  WriteFileAtomic("NODE.CFG",
                  "FOSSIL\r\nDOOR.SYS\r\nPat Sysop\r\nHub\r\nKZ-BULL.ASC\r\nKZ-BULL.ANS\r\n1\r\n"
                  "18\r\nTRUST\r\nTUESDAY\r\nSUNDAY\r\nNO\r\nCOMMENT\r\n");
  std::string config = "league = BENCH\naddress = 2:5020/100\nhub = 2:5020/100\noutbound = " + dir +
                       "/out\ninbound = " + dir + "/in\n";
  // `boards` counts the hub, so 5 boards give four member lines.
  for (int b = 1; b < boards; ++b)
    config += "member = " + AddressText(Board(b)) + " " + Key(b) + "\n";
  config += "ascii_bulletin = LEAGUE.ASC\nansi_bulletin = LEAGUE.ANS\n";
  WriteFileAtomic("LEAGUE.CFG", config);
  chmod("LEAGUE.CFG", 0600);
  std::string log;
  std::uniform_int_distribution<int> result(1, 2);
  for (int w = 1; w <= weeks; ++w) {
    // Needs NFL.TXT, written above with every week up to `weeks`; the result is dereferenced
    // unchecked.
    auto games = *ReadWeekGames(w);
    std::string results;
    // Only 1 or 2, never a tie, so a pick of 0 is always wrong.
    for (int g = 0; g < kGames; ++g) results += static_cast<char>('0' + result(random));
    std::vector<std::string> lines;
    for (int g = 0; g < kGames; ++g) lines.push_back(games[g] + "  " + results[g]);
    log += LogBlockText("PAT SYSOP Updating Zuzu on 09-12-2024 23:10:05  *WEEK*=" + ScoreText(w),
                        lines);
    WriteFileAtomic(PicksBackupName(w), PairsText(Players(random, players, results)));
    // One digest serves all boards, as they share the week's schedule.
    std::string schedule = *ScheduleDigest(w);
    for (int b = 1; b < boards; ++b) {
      WeekFile f;
      f.league = "BENCH";
      f.board = Board(b);
      f.week = w;
      // The week number doubles as the sequence, so it rises by one with each week of a board.
      f.sequence = static_cast<uint64_t>(w);
      f.schedule = schedule;
      f.results = results;
      f.players = Players(random, players, results);
      WriteFileAtomic(dir + "/in/" + WeekFileName(f.board, w, f.sequence), WeekFileText(f, Key(b)));
    }
  }
  WriteFileAtomic("KZ-ZUZU.LOG", log);
  // The current week is one past the last scored: 9 weeks in the log leave WEEK.NOW at 10.
  WriteWeekNow({PlainNumber(weeks + 1), WeekStatus::kUserUpdated, PlainNumber(1)});
  return 0;
}

}  // namespace
}  // namespace kz

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: kz-league-bench DIRECTORY BOARDS PLAYERS WEEKS\n");
    return 2;
  }
  // The path is made absolute before Run changes the current directory.
  return kz::Run(std::filesystem::absolute(argv[1]).string(), std::atoi(argv[2]),
                 std::atoi(argv[3]), std::atoi(argv[4]));
}
