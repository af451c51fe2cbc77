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
int CountCorrect(std::string_view picks, std::string_view results, size_t games);

// One player of the week as the scoring walks them: the name as read (a
// view of the picks file's bytes, or of a name that outlives the walk) and
// the correct picks.
struct Played {
  std::string_view name;
  int correct = 0;
};

// One position of the standings: the name and total text as read (views of
// the standings file's bytes), or, once the week's scores were added, the
// new total (its text is ScoreText(total)).
struct Standing {
  std::string_view name;
  std::string_view text;
  int64_t total = 0;
  bool changed = false;
};

// The total text of a position, as it is written.
std::string TotalText(const Standing& s);

// The standings as pairs (for a reader that keeps them).
std::vector<Pair> StandingPairs(const std::vector<Standing>& standings);

// The standings as the scoring walks them: a player goes to the first
// position that holds the same name or an empty one, else to the end. The
// first position of each name and the empty positions are kept aside so
// that a pool of thousands is not searched name by name; the names' index
// is one flat table, so that a large pool costs one cache miss a player.
// Every name given must outlive the Standings and what it returns.
class Standings {
 public:
  // Starts from `positions`, in their order.
  explicit Standings(std::vector<Standing> positions);

  // Adds `correct` to the player's total, placing a new player as above.
  void Add(std::string_view name, int correct);

  // Add for each player of the week in order; the index's slots of the
  // players a little ahead are fetched while the current one is added.
  void AddAll(const std::vector<Played>& week);

  // The standings in their walking order (not sorted).
  std::vector<Standing>& positions() { return positions_; }

 private:
  static constexpr size_t npos = static_cast<size_t>(-1);
  // The slot of `name` in slots_: the one holding its first position, or
  // the free one where it would go.
  size_t Slot(std::string_view name, uint64_t hash) const;
  // Records `at` as the first position of the name held there.
  void SetFirst(size_t at);
  // Add, the name's hash worked out.
  void Add(std::string_view name, uint64_t hash, int correct);

  std::vector<Standing> positions_;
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
