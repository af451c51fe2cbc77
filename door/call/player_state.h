// What the door knows of the caller's week: the games, the picks, and what
// the caller may do now.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kz {

// What the caller has done that the menu's next pass must know.
enum class CallMode {
  kNone,
  kPicked,   // stored this week's picks in this call: no second time
  kResults,  // began the results entry: the next menu skips its checks
};

// A pick of one game, and a game's result: the visitor, the home team, or
// a tie.
enum class Pick { kVisitor, kHome, kTie };

// One game of the caller's week.
struct WeekGame {
  std::string line;          // as NFL.TXT lists it, visitor and home team in columns
  std::optional<Pick> pick;  // the caller's pick (or the result) once given
};

// The caller's week, loaded from the pool files and kept for the call.
struct PlayerState {
  int currentWeek = 0;              // the pool's week from WEEK.NOW
  std::vector<WeekGame> games;      // the week's games, in order
  CallMode mode = CallMode::kNone;  // what the caller did last
  std::string separatorBar;         // the bar drawn around the pick screen
};

// The pick an answer at the pick screen names: "1" the visitor, "2" the
// home team, "0" a tie; nullopt for any other answer.
std::optional<Pick> PickOfAnswer(std::string_view answer);

// The games' picks as the picks files and the log keep them, one digit a
// game picked ("1201").
std::string PickDigits(const std::vector<WeekGame>& games);

}  // namespace kz
