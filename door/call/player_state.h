// What the door knows of the caller's week: the games, the picks, and what
// the caller may do now.
#pragma once

#include <string>
#include <vector>

namespace kz {

// What the caller has done that the menu's next pass must know.
enum class CallMode {
  kNone,
  kPicked,   // stored this week's picks in this call: no second time
  kResults,  // began the results entry: the next menu skips its checks
};

// The caller's week, loaded from the pool files and kept for the call.
struct PlayerState {
  int currentWeek = 0;                 // the pool's week from WEEK.NOW
  std::vector<std::string> gameLines;  // entries 1..gameCount at [0..gameCount-1]
  int gameCount = 0;
  std::vector<std::string> picks;   // "1" visitor, "2" home, "0" tie, per game
  CallMode mode = CallMode::kNone;  // what the caller did last
  std::string separatorBar;         // the bar drawn around the pick screen
};

}  // namespace kz
