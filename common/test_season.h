// Tests only: small seasons of a pool scored week by week through the
// weekly update, in the current (test) directory.
#pragma once

#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "common/files.h"
#include "common/records.h"
#include "common/score_week.h"
#include "common/text.h"
#include "common/week_now.h"

namespace kz {

// One week of a planned season: its games, the players' picks records in
// the order they were stored, the right results and the computer's draw.
struct PlannedWeek {
  std::vector<std::string> gameLines;
  std::vector<Pair> picks;
  std::string results;
  std::string computerPicks;
};

// A season: its first week and its weeks in order.
struct PlannedSeason {
  int first = 1;
  bool computerPlays = false;
  std::vector<PlannedWeek> weeks;
};

// A game line as the schedule loader builds it.
inline std::string TestGameLine(std::string visitor, const std::string& home) {
  visitor.resize(20, ' ');
  return std::string(15, ' ') + visitor + " at " + std::string(20 - home.size(), ' ') + home;
}

// A random season of `weeks` weeks from `seed`: weeks of 2 to 5 games, ties
// among the results and the picks, now and then a week nobody plays,
// players who come and go, names that differ only in case, and short
// records.
inline PlannedSeason RandomSeason(unsigned seed, int weeks, int first = 1) {
  std::mt19937 random(seed);
  auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
  const std::vector<std::string> names{"ANN", "Ann", "BOB", "CAL", "DEE", "ed", "Ed", "FLO"};
  PlannedSeason s;
  s.first = first;
  s.computerPlays = pick(2) == 0;
  for (int w = 0; w < weeks; ++w) {
    PlannedWeek week;
    int games = 2 + pick(4);
    for (int g = 0; g < games; ++g)
      week.gameLines.push_back(TestGameLine("V" + std::to_string(g), "H" + std::to_string(g)));
    auto result = [&] { return static_cast<char>('0' + (pick(6) == 0 ? 0 : 1 + pick(2))); };
    for (int g = 0; g < games; ++g) week.results += result();
    for (int g = 0; g < games; ++g) week.computerPicks += static_cast<char>('1' + pick(2));
    if (pick(5) != 0) {  // one week in five nobody plays
      for (const std::string& name : names) {
        if (pick(3) == 0) continue;
        std::string picks;
        int length = pick(6) == 0 ? pick(games) : games;
        for (int g = 0; g < length; ++g) picks += result();
        week.picks.push_back({name, picks});
      }
    }
    s.weeks.push_back(std::move(week));
  }
  return s;
}

// Results with every game different from `results`.
inline std::string WrongResults(const std::string& results) {
  std::string wrong = results;
  for (char& r : wrong) r = r == '1' ? '2' : r == '2' ? '0' : '1';
  return wrong;
}

// The update of one week of the season as the door's results entry makes
// it: WEEK.NOW due, the picks stored, the next week's picks file emptied,
// the week scored with `results`.
inline void PlayWeek(const PlannedSeason& s, size_t i, const std::string& results) {
  const PlannedWeek& w = s.weeks[i];
  int week = s.first + static_cast<int>(i);
  WriteWeekNow({PlainNumber(week), WeekStatus::kNeedUpdate, PlainNumber(9)});
  WriteFileAtomic(PicksFileName(week), PairsText(w.picks));
  CreateEmptyFile(PicksFileName(week + 1));
  UpdateRequest r;
  r.week = week;
  r.callerName = "PAT SYSOP";
  r.now = {2024, 9, 1 + static_cast<int>(i), 20, 5, 9};
  r.gameLines = w.gameLines;
  r.results = results;
  r.computerPicks = w.computerPicks;
  r.computerPlays = s.computerPlays;
  ScoreWeek(r);
}

// Every week of the season scored right.
inline void PlaySeason(const PlannedSeason& s) {
  for (size_t i = 0; i < s.weeks.size(); ++i) PlayWeek(s, i, s.weeks[i].results);
}

// Every file of the current directory but the pool's lock, by name.
inline std::map<std::string, std::string> PoolSnapshot() {
  std::map<std::string, std::string> files;
  for (const auto& e : std::filesystem::directory_iterator("."))
    if (e.is_regular_file() && e.path().filename() != "KZ-ZUZU.LCK")
      files[e.path().filename().string()] = ReadFile(e.path().filename().string());
  return files;
}

}  // namespace kz
