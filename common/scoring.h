// The scoring of one pool week, apart from any file: a player's correct
// picks, the standings a week's scores are added to, and the week's winners.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "common/records.h"

namespace kz {

// The games i (below `games`) whose pick equals the result; a picks text
// shorter than the results leaves the missing games unmatched.
int CountCorrect(const std::string& picks, const std::string& results, size_t games);

// The standings as the scoring walks them: a player goes to the first
// position that holds the same name or an empty one, else to the end. The
// first position of each name and the empty positions are kept aside so
// that a pool of thousands is not searched name by name; the names' index
// is one flat table, so that a large pool costs one cache miss a player.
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
  // The slot of `name` in slots_: the one holding its first position, or
  // the free one where it would go.
  size_t Slot(std::string_view name, uint64_t hash) const;
  // Records `at` as the first position of the name held there.
  void SetFirst(size_t at);

  std::vector<Pair> pairs_;
  // Open addressing, at most half full: each slot 0 (free) or the name's
  // hash in the high half and its first position + 1 in the low half.
  std::vector<uint64_t> slots_;
  size_t named_ = 0;          // slots in use
  std::deque<size_t> empty_;  // ascending
};

// How many leading entries of a week's sorted scores share the first one's
// score text: the week's winners (0 for an empty week).
size_t WeekWinnerCount(const std::vector<Pair>& weekSorted);

}  // namespace kz
