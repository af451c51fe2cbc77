// What the door knows of the caller's week: the games, the picks, and what
// the caller may do now.
#pragma once

#include <string>
#include <vector>

namespace kz {

// The caller's week, loaded from the pool files and kept for the call.
struct PlayerState {
  int currentWeek = 0;  // the pool's week from WEEK.NOW
  std::vector<std::string> gameLines;  // entries 1..gameCount at [0..gameCount-1]
  int gameCount = 0;
  std::vector<std::string> picks;      // "1" visitor, "2" home, "0" tie, per game
  std::string statusWord;  // "OK", "", "BADUSER", "NEED UPDATE", "ALREADY PLAYED"
  std::string callMode;    // "", "PICKED TEAMS", "USERUPDATE"
  std::string viewMode;    // "" or "DISPLAY"
  std::string separatorBar;  // the bar drawn around the pick screen
};

}  // namespace kz
