// The scoring of one pool week, apart from any file: a player's correct
// picks, the standings a week's scores are added to, and the week's winners.
#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <unordered_map>
#include <vector>

#include "common/records.h"

namespace kz {

// The games i (below `games`) whose pick equals the result; a picks text
// shorter than the results leaves the missing games unmatched.
int CountCorrect(const std::string& picks, const std::string& results, size_t games);

// The standings as the scoring walks them: a player goes to the first
// position that holds the same name or an empty one, else to the end. The
// first position of each name and the empty positions are kept aside so
// that a pool of thousands is not searched name by name.
class Standings {
 public:
  // Starts from `pairs` (name, total as score text), in their order.
  explicit Standings(std::vector<Pair> pairs);

  // Adds `correct` to the player's total, placing a new player as above.
  void Add(const std::string& name, int correct);

  // The standings in their walking order (not sorted).
  std::vector<Pair>& pairs() { return pairs_; }

 private:
  static constexpr size_t npos = static_cast<size_t>(-1);
  std::vector<Pair> pairs_;
  std::unordered_map<std::string, size_t> first_;
  std::deque<size_t> empty_;  // ascending
};

// How many leading entries of a week's sorted scores share the first one's
// score text: the week's winners (0 for an empty week).
size_t WeekWinnerCount(const std::vector<Pair>& weekSorted);

}  // namespace kz
