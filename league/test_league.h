// Tests only: a league of pools on one machine, each in its own folder with
// its own mailer folders, and a fake mailer that carries the flow files'
// attaches from one board's outbound to another's inbound as a binkp
// mailer does (the file moved whole, then the flow file gone).
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "common/files.h"
#include "common/records.h"
#include "common/schedule_file.h"
#include "common/test_dir.h"
#include "common/test_season.h"
#include "league/bso.h"
#include "league/ftn_address.h"
#include "league/run.h"

namespace kz {

// One board of the test league: its pool and mailer folders under the
// test directory.
struct TestBoard {
  std::string name;
  FtnAddress address;
  std::string root;  // absolute: pool/, out/, in/ below it
  std::string pool() const { return root + "/pool"; }
  std::string outbound() const { return root + "/out"; }
  std::string inbound() const { return root + "/in"; }
};

// Runs `body` with the current directory at `dir`, then goes back.
template <typename F>
void InDir(const std::string& dir, F body) {
  auto old = std::filesystem::current_path();
  std::filesystem::current_path(dir);
  try {
    body();
  } catch (...) {
    std::filesystem::current_path(old);
    throw;
  }
  std::filesystem::current_path(old);
}

// NFL.TXT's bytes for weeks 1 to `weeks`, each with the games V0 at H0 to
// V(games-1) at H(games-1); week `odd` (when given) has other teams.
inline std::string TestSchedule(int weeks, int games, int odd = 0) {
  std::string nfl;
  for (int w = 1; w <= weeks; ++w) {
    nfl += ScheduleRecordBytes(std::to_string(w));
    for (int g = 0; g < games; ++g)
      nfl += ScheduleRecordBytes((w == odd ? "X" : "V") + std::to_string(g) + " at H" +
                                 std::to_string(g));
  }
  return nfl;
}

// The game lines the door and the log hold for a week of TestSchedule.
inline std::vector<std::string> TestGames(int games) {
  std::vector<std::string> lines;
  for (int g = 0; g < games; ++g)
    lines.push_back(TestGameLine("V" + std::to_string(g), "H" + std::to_string(g)));
  return lines;
}

// Makes the board's folders, its pool (NFL.TXT, NODE.CFG starting at week
// 1) and its LEAGUE.CFG (`config`, owner-only).
inline void SetUpBoard(const TestBoard& b, const std::string& config, const std::string& nfl) {
  for (const auto& d : {b.root, b.pool(), b.outbound(), b.inbound()}) mkdir(d.c_str(), 0755);
  WriteFileAtomic(b.pool() + "/NFL.TXT", nfl);
  WriteFileAtomic(b.pool() + "/NODE.CFG",
                  "FOSSIL\r\nDOOR.SYS\r\nPat Sysop\r\nTest\r\nKZ-BULL.ASC\r\nKZ-BULL.ANS\r\n1\r\n"
                  "18\r\nTRUST\r\nTUESDAY\r\nSUNDAY\r\nNO\r\nCOMMENT\r\n");
  WriteFileAtomic(b.pool() + "/LEAGUE.CFG", config);
  chmod((b.pool() + "/LEAGUE.CFG").c_str(), 0600);
}

// The LEAGUE.CFG of a board in `league` trading with `hub` under `key`.
inline std::string BoardConfig(const TestBoard& b, const TestBoard& hub, const std::string& key,
                               const std::string& league = "TEST-LEAGUE") {
  return "league = " + league + "\naddress = " + AddressText(b.address) +
         "\nhub = " + AddressText(hub.address) + "\noutbound = " + b.outbound() +
         "\ninbound = " + b.inbound() + "\nkey = " + key +
         "\nascii_bulletin = LEAGUE.ASC\nansi_bulletin = LEAGUE.ANS\n";
}

// The hub's LEAGUE.CFG with `members` lines ("ADDRESS KEY").
inline std::string HubConfig(const TestBoard& hub, const std::vector<std::string>& members) {
  std::string c = "league = TEST-LEAGUE\naddress = " + AddressText(hub.address) +
                  "\nhub = " + AddressText(hub.address) + "\noutbound = " + hub.outbound() +
                  "\ninbound = " + hub.inbound() + "\n";
  for (const auto& m : members) c += "member = " + m + "\n";
  return c + "ascii_bulletin = LEAGUE.ASC\nansi_bulletin = LEAGUE.ANS\n";
}

// Scores week `week` of the board's pool with `picks` and `results`, as the
// door's results entry does.
inline void ScoreTestWeek(const TestBoard& b, int week, const std::vector<Pair>& picks,
                          const std::string& results) {
  InDir(b.pool(), [&] {
    PlannedSeason s;
    s.first = week;
    PlannedWeek w;
    w.gameLines = TestGames(static_cast<int>(results.size()));
    w.picks = picks;
    w.results = results;
    w.computerPicks = std::string(results.size(), '1');
    s.weeks.push_back(w);
    PlayWeek(s, 0, results);
  });
}

// What one run of kz-league in the board's pool gave.
struct LeagueRunResult {
  int status = 0;
  std::string out;
  std::string err;
};

// Runs kz-league in the board's pool.
inline LeagueRunResult RunLeagueIn(const TestBoard& b) {
  LeagueRunResult r;
  InDir(b.pool(), [&] {
    std::ostringstream out, err;
    r.status = RunLeague({"NODE.CFG"}, {2024, 9, 20, 3, 4, 5}, out, err, 0);
    r.out = out.str();
    r.err = err.str();
  });
  return r;
}

// The fake mailer's session from `from` to `to`: every file the flow file
// for `to` lists in `from`'s outbound is moved whole into `to`'s inbound
// (the ^ lines' files deleted after sending), then the flow file goes.
// Returns the names carried.
inline std::vector<std::string> Carry(const TestBoard& from, const TestBoard& to) {
  FlowFiles flow = FlowFilesFor(from.outbound(), from.address.zone, to.address);
  std::vector<std::string> carried;
  if (access(flow.flow.c_str(), F_OK) != 0) return carried;
  for (const auto& line : ReadLines(flow.flow)) {
    std::string path = line.substr(line[0] == '^' ? 1 : 0);
    std::string name = std::filesystem::path(path).filename().string();
    WriteFileAtomic(to.inbound() + "/" + name, ReadFile(path));
    if (line[0] == '^') unlink(path.c_str());
    carried.push_back(name);
  }
  unlink(flow.flow.c_str());
  return carried;
}

// The names in a folder, sorted.
inline std::vector<std::string> FolderNames(const std::string& dir) {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(dir, ec))
    names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace kz
