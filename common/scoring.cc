#include "common/scoring.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "common/text.h"

namespace kz {

int CountCorrect(std::string_view picks, std::string_view results, size_t games) {
  size_t n = std::min({picks.size(), results.size(), games});
  int correct = 0;
  size_t i = 0;
  // Eight games at a time, without a branch on each (which way a pick
  // goes cannot be foreseen): a byte of a ^ b is 0 where they agree, and
  // the sum below sets its high bit exactly where it is not.
  constexpr uint64_t kLow7 = 0x7f7f7f7f7f7f7f7f, kHigh = 0x8080808080808080;
  for (; i + 8 <= n; i += 8) {
    uint64_t a, b;
    std::memcpy(&a, picks.data() + i, 8);
    std::memcpy(&b, results.data() + i, 8);
    const uint64_t x = a ^ b;
    correct += 8 - std::popcount((((x & kLow7) + kLow7) | x) & kHigh);
  }
  for (; i < n; ++i) correct += picks[i] == results[i] ? 1 : 0;
  return correct;
}

std::string TotalText(const Standing& s) {
  return s.changed ? ScoreText(s.total) : std::string(s.text);
}

std::vector<Pair> StandingPairs(const std::vector<Standing>& standings) {
  std::vector<Pair> pairs;
  pairs.reserve(standings.size());
  for (const Standing& s : standings) pairs.push_back({std::string(s.name), TotalText(s)});
  return pairs;
}

namespace {

uint64_t NameHash(std::string_view name) { return std::hash<std::string_view>{}(name); }

// A slot holds the upper half of the name's hash and, in these low bits, the position plus 1, so
// that 0 can mean a free slot.
constexpr uint64_t kPositionBits = 0xffffffffu;

// The total a position holds before `correct` more is added, read as the
// update always read it (a total beyond the score limit counts as the limit).
int64_t TotalBefore(const Standing& s) {
  return s.changed ? std::clamp(s.total, -kScoreLimit, kScoreLimit) : ScoreValue(s.text);
}

}  // namespace

Standings::Standings(std::vector<Standing> positions) : positions_(std::move(positions)) {
  size_t size = 16;
  while (size < 2 * positions_.size() + 2) size *= 2;
  slots_.assign(size, 0);
  // The slots a little ahead are fetched while the current name goes in.
  constexpr size_t kAhead = 32, kRing = 2 * kAhead;
  uint64_t hashes[kRing];
  const size_t n = positions_.size();
  for (size_t j = 0; j < n + kAhead; ++j) {
    if (j < n) {
      hashes[j % kRing] = NameHash(positions_[j].name);
      __builtin_prefetch(&slots_[hashes[j % kRing] & (size - 1)]);
    }
    if (j < kAhead) continue;
    const size_t at = j - kAhead;
    std::string_view name = positions_[at].name;
    if (name.empty()) {
      empty_.push_back(at);
    } else {
      // The table has room for every name: only the first of each goes in.
      uint64_t hash = hashes[at % kRing];
      uint64_t& slot = slots_[Slot(name, hash)];
      if (slot == 0) {
        slot = (hash & ~kPositionBits) | (at + 1);
        ++named_;
      }
    }
  }
}

size_t Standings::Slot(std::string_view name, uint64_t hash) const {
  const size_t mask = slots_.size() - 1;
  const uint64_t tag = hash & ~kPositionBits;
  for (size_t i = hash & mask;; i = (i + 1) & mask) {
    uint64_t slot = slots_[i];
    if (slot == 0) return i;
    if ((slot & ~kPositionBits) == tag && positions_[(slot & kPositionBits) - 1].name == name)
      return i;
  }
}

void Standings::SetFirst(size_t at) {
  if (2 * (named_ + 1) > slots_.size()) {
    // Twice the room: each name goes to its slot in the larger table.
    std::vector<uint64_t> old(slots_.size() * 2, 0);
    old.swap(slots_);
    for (uint64_t slot : old) {
      if (slot == 0) continue;
      std::string_view name = positions_[(slot & kPositionBits) - 1].name;
      slots_[Slot(name, NameHash(name))] = slot;
    }
  }
  std::string_view name = positions_[at].name;
  uint64_t hash = NameHash(name);
  uint64_t& slot = slots_[Slot(name, hash)];
  if (slot == 0) ++named_;
  slot = (hash & ~kPositionBits) | (at + 1);
}

void Standings::Add(std::string_view name, int correct) { Add(name, NameHash(name), correct); }

void Standings::Add(std::string_view name, uint64_t hash, int correct) {
  size_t named = npos, empty = empty_.empty() ? npos : empty_.front();
  if (name.empty()) {
    named = empty;  // an empty name is the same name as an empty position
  } else if (uint64_t slot = slots_[Slot(name, hash)]; slot != 0) {
    named = (slot & kPositionBits) - 1;
  }
  if (named != npos && named <= empty) {
    Standing& s = positions_[named];
    s.total = TotalBefore(s) + correct;
    s.changed = true;
  } else if (empty != npos) {
    positions_[empty] = {name, {}, correct, true};
    empty_.pop_front();
    SetFirst(empty);
  } else {
    if (name.empty()) empty_.push_back(positions_.size());
    positions_.push_back({name, {}, correct, true});
    if (!name.empty()) SetFirst(positions_.size() - 1);
  }
}

void Standings::AddAll(const std::vector<Played>& week) {
  // Three steps ahead of the player being added: its slot is fetched, then
  // the position the slot names, then that position's name, which the
  // lookup compares; each step finds the one before it near.
  constexpr size_t kSlot = 16, kPosition = 8, kName = 4, kRing = 32;
  uint64_t hashes[kRing];
  const size_t n = week.size();
  auto position = [&](size_t i) -> const Standing* {
    uint64_t slot = slots_[hashes[i % kRing] & (slots_.size() - 1)];
    return slot ? &positions_[(slot & kPositionBits) - 1] : nullptr;
  };
  for (size_t i = 0; i < n + kSlot; ++i) {
    if (i < n) {
      hashes[i % kRing] = NameHash(week[i].name);
      __builtin_prefetch(&slots_[hashes[i % kRing] & (slots_.size() - 1)]);
    }
    if (i >= kPosition && i - kPosition < n)
      if (const Standing* s = position(i - kPosition)) __builtin_prefetch(s);
    if (i >= kName && i - kName < n)
      if (const Standing* s = position(i - kName)) __builtin_prefetch(s->name.data());
    if (i >= kSlot) {
      const Played& p = week[i - kSlot];
      Add(p.name, hashes[(i - kSlot) % kRing], p.correct);
    }
  }
}

size_t WeekWinnerCount(const std::vector<Pair>& weekSorted) {
  if (weekSorted.empty()) return 0;
  size_t k = 1;
  while (k < weekSorted.size() && weekSorted[k].text == weekSorted[0].text) ++k;
  return k;
}

}  // namespace kz
