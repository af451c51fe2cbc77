#include "common/sort_by_score.h"

#include <algorithm>
#include <numeric>

#include "common/text.h"

namespace kz {

namespace {

// Counts over positions 0..n-1: add one, count those before a position,
// and find the position of the k-th one.
class Counts {
 public:
  // `n` positions, each holding `each` (0 or 1).
  explicit Counts(size_t n, int each = 0) : tree_(n + 1, 0) {
    if (each == 0) return;
    // Each node holds the sum of its range, built bottom up in one pass.
    for (size_t i = 1; i < tree_.size(); ++i) {
      tree_[i] += each;
      size_t parent = i + (i & (~i + 1));
      if (parent < tree_.size()) tree_[parent] += tree_[i];
    }
  }

  void Add(size_t at, int by) {
    for (size_t i = at + 1; i < tree_.size(); i += i & (~i + 1)) tree_[i] += by;
  }

  size_t Before(size_t at) const {
    size_t sum = 0;
    for (size_t i = at; i > 0; i -= i & (~i + 1)) sum += tree_[i];
    return sum;
  }

  // The position of the (k+1)-th one (k from 0).
  size_t Find(size_t k) const {
    size_t at = 0, step = 1;
    while (step * 2 < tree_.size()) step *= 2;
    for (; step > 0; step /= 2) {
      if (at + step < tree_.size() && static_cast<size_t>(tree_[at + step]) <= k) {
        at += step;
        k -= tree_[at];
      }
    }
    return at;
  }

 private:
  std::vector<int> tree_;
};

// Where the exchanges leave k equal scores among themselves. Seen from one
// score, the exchanges only ever carry its leftmost holder to the place of
// the next higher score after it; so its holders go through a queue: each
// one joins at the back, and each higher score after the first of them
// sends the front one to the back. `higherAfter[j]` is the number of higher
// scores between holder j and holder j + 1 (or the end). Returns each
// holder's place, worked out backwards from the final queue.
std::vector<size_t> PlacesOfEqualScores(const std::vector<size_t>& higherAfter) {
  const size_t k = higherAfter.size();
  Counts free(k, 1);
  std::vector<size_t> place(k);
  size_t front = 0;  // the queue's front, as a rank among the free places
  for (size_t j = k; j > 0; --j) {
    // Before holder j-1 joined and its sends, the queue was j places long
    // and began `higherAfter` places earlier; it ended with holder j-1.
    size_t start = (front + j - higherAfter[j - 1] % j) % j;
    size_t last = (start + j - 1) % j;
    place[j - 1] = free.Find(last);
    free.Add(place[j - 1], -1);
    front = start == 0 ? 0 : start - 1;
  }
  return place;
}

}  // namespace

void SortByScore(std::vector<Pair>& pairs) {
  // The order is that of the exchange sort (a from 1, b after it, exchange
  // on a strictly lower score at a), reached without making the exchanges.
  const size_t m = pairs.size();
  std::vector<double> score(m);
  for (size_t i = 0; i < m; ++i) score[i] = NumericValue(pairs[i].text);
  std::vector<size_t> byScore(m);
  std::iota(byScore.begin(), byScore.end(), 0);
  std::stable_sort(byScore.begin(), byScore.end(),
                   [&](size_t x, size_t y) { return score[x] > score[y]; });

  Counts higher(m);  // the positions of the scores placed so far
  std::vector<size_t> from(m);
  for (size_t first = 0; first < m;) {
    size_t end = first;
    while (end < m && score[byScore[end]] == score[byScore[first]]) ++end;
    // Holders of this score in file order, and the higher scores after each.
    std::vector<size_t> higherAfter(end - first);
    size_t before = higher.Before(byScore[first]);
    for (size_t j = first; j < end; ++j) {
      size_t next = j + 1 < end ? higher.Before(byScore[j + 1]) : first;
      higherAfter[j - first] = next - before;
      before = next;
    }
    std::vector<size_t> place = PlacesOfEqualScores(higherAfter);
    for (size_t j = first; j < end; ++j) from[first + place[j - first]] = byScore[j];
    for (size_t j = first; j < end; ++j) higher.Add(byScore[j], 1);
    first = end;
  }

  // Position i takes the pair from position from[i]: each cycle of moves
  // is made in place, so that a large list is never held twice. The moves
  // jump about a list larger than the caches: the pairs a few moves ahead
  // are fetched while the current ones move.
  constexpr int kAhead = 8;
  auto fetch = [&](size_t at) {
    const char* p = reinterpret_cast<const char*>(&pairs[at]);
    __builtin_prefetch(p);
    __builtin_prefetch(p + sizeof(Pair) - 1);
  };
  std::vector<bool> placed(m);
  for (size_t i = 0; i < m; ++i) {
    if (placed[i] || from[i] == i) continue;
    size_t ahead = i;
    for (int d = 0; d < kAhead; ++d) fetch(ahead = from[ahead]);
    Pair first = std::move(pairs[i]);
    size_t at = i;
    for (;;) {
      placed[at] = true;
      if (from[at] == i) {
        pairs[at] = std::move(first);
        break;
      }
      fetch(ahead = from[ahead]);
      pairs[at] = std::move(pairs[from[at]]);
      at = from[at];
    }
  }
}

void SortByScore(std::vector<Pair>& pairs, std::string_view path) {
  SortByScore(pairs);
  WritePairs(path, pairs);
}

}  // namespace kz
