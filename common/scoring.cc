/*
 * Counts correct picks and adds them to the standings, where a score goes to the first position
 * that bears the player's name or is empty, whichever comes first. A hash table of names and an
 * ascending list of empty positions find that place without a walk through the pairs, and Add
 * keeps both in step with them. The winners are counted on a list that must already be sorted by
 * score.
 */
#include "common/scoring.h"

#include <algorithm>

#include "common/text.h"

namespace kz {

int CountCorrect(const std::string& picks, const std::string& results, size_t games) {
  size_t n = std::min({picks.size(), results.size(), games});
  int correct = 0;
  for (size_t i = 0; i < n; ++i)
    if (picks[i] == results[i]) ++correct;
  return correct;
}

namespace {

uint64_t NameHash(std::string_view name) { return std::hash<std::string_view>{}(name); }

// A slot holds the upper half of the name's hash and, in these low bits, the position plus 1, so
// that 0 can mean a free slot.
constexpr uint64_t kPositionBits = 0xffffffffu;

}  // namespace

Standings::Standings(std::vector<Pair> pairs) : pairs_(std::move(pairs)) {
  size_t size = 16;
  while (size < 2 * pairs_.size() + 2) size *= 2;
  slots_.assign(size, 0);
  for (size_t j = 0; j < pairs_.size(); ++j) {
    if (pairs_[j].name.empty()) {
      empty_.push_back(j);
    } else {
      // The table has room for every name: only the first of each goes in.
      uint64_t hash = NameHash(pairs_[j].name);
      uint64_t& slot = slots_[Slot(pairs_[j].name, hash)];
      if (slot == 0) {
        slot = (hash & ~kPositionBits) | (j + 1);
        ++named_;
      }
    }
  }
}

size_t Standings::Slot(std::string_view name, uint64_t hash) const {
  // The mask wraps the index only because the size is a power of two. The search ends because at
  // least half the slots stay free.
  const size_t mask = slots_.size() - 1;
  const uint64_t tag = hash & ~kPositionBits;
  for (size_t i = hash & mask;; i = (i + 1) & mask) {
    uint64_t slot = slots_[i];
    if (slot == 0) return i;
    if ((slot & ~kPositionBits) == tag && pairs_[(slot & kPositionBits) - 1].name == name) return i;
  }
}

void Standings::SetFirst(size_t at) {
  if (2 * (named_ + 1) > slots_.size()) {
    // Twice the room: each name goes to its slot in the larger table.
    std::vector<uint64_t> old(slots_.size() * 2, 0);
    old.swap(slots_);
    for (uint64_t slot : old) {
      if (slot == 0) continue;
      const std::string& name = pairs_[(slot & kPositionBits) - 1].name;
      slots_[Slot(name, NameHash(name))] = slot;
    }
  }
  const std::string& name = pairs_[at].name;
  uint64_t hash = NameHash(name);
  uint64_t& slot = slots_[Slot(name, hash)];
  // A name already in the table is pointed to its new, earlier position and not counted twice.
  if (slot == 0) ++named_;
  slot = (hash & ~kPositionBits) | (at + 1);
}

void Standings::Add(const std::string& name, int correct) {
  size_t named = npos, empty = empty_.empty() ? npos : empty_.front();
  if (name.empty()) {
    named = empty;  // an empty name is the same name as an empty position
  } else if (uint64_t slot = slots_[Slot(name, NameHash(name))]; slot != 0) {
    named = (slot & kPositionBits) - 1;
  }
  // With positions A, empty, B, a score for B fills the empty one as a new entry, and the later B
  // keeps its old score.
  if (named != npos && named <= empty) {
    Pair& p = pairs_[named];
    p.text = ScoreText(ScoreValue(p.text) + correct);
  } else if (empty != npos) {
    pairs_[empty] = {name, ScoreText(correct)};
    empty_.pop_front();
    SetFirst(empty);
  } else {
    if (name.empty()) empty_.push_back(pairs_.size());
    pairs_.push_back({name, ScoreText(correct)});
    if (!name.empty()) SetFirst(pairs_.size() - 1);
  }
}

size_t WeekWinnerCount(const std::vector<Pair>& weekSorted) {
  if (weekSorted.empty()) return 0;
  size_t k = 1;
  while (k < weekSorted.size() && weekSorted[k].text == weekSorted[0].text) ++k;
  return k;
}

}  // namespace kz
