// The weekly update as one step, from the results entered (at the door's
// results entry or by kz-pool enter) to the pool on the next week.
#pragma once

#include <random>
#include <string>
#include <vector>

#include "common/calendar.h"

namespace kz {

// A week's results as they were entered.
struct EnteredResults {
  int week = 0;                        // the week scored
  std::string enteredBy;               // the log block names them
  DateTime when;                       // for the log block
  std::vector<std::string> gameLines;  // the week's games, in order
  std::string results;                 // one "1", "2" or "0" per game
  bool computerPlays = false;          // configuration line 12 says YES
};

// What the update did, and the week the pool is on after it.
struct WeekUpdated {
  bool scored = false;  // false: another program had scored the week, nothing changed
  int poolWeek = 0;     // the week WEEK.NOW names afterwards
};

// Under the pool's lock: draws the sysop's computer's picks from `random`
// (on every update, whether it plays or not), then scores the week, writes
// the log, the standings, the backups and the winners, empties the next
// week's picks file and moves WEEK.NOW on, one journalled change
// (ScoreWeek). Nothing is written when WEEK.NOW names another week.
WeekUpdated UpdateWeek(const EnteredResults& entered, std::mt19937& random);

}  // namespace kz
