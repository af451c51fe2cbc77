/*
 * Turns typed answers into picks and picks back into the same digits, so the two mappings must
 * agree.
 */
#include "door/call/player_state.h"

namespace kz {

std::optional<Pick> PickOfAnswer(std::string_view answer) {
  if (answer == "1") return Pick::kVisitor;
  if (answer == "2") return Pick::kHome;
  if (answer == "0") return Pick::kTie;
  return std::nullopt;
}

std::string PickDigits(const std::vector<WeekGame>& games) {
  std::string digits;
  for (const WeekGame& game : games) {
    // An unpicked game leaves no gap: home, none, visitor gives "21", so later digits shift.
    if (!game.pick) continue;
    switch (*game.pick) {
      case Pick::kVisitor:
        digits += '1';
        break;
      case Pick::kHome:
        digits += '2';
        break;
      case Pick::kTie:
        digits += '0';
        break;
    }
  }
  return digits;
}

}  // namespace kz
