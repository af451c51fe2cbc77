#include "common/sort_by_score.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numeric>

#include "common/text.h"

namespace kz {

namespace {

// Counts over positions 0..n-1: add one, count those before a position,
// and find the position of the k-th one.
class Counts {
 public:
  // `n` positions, each holding `each` (0 or 1); the tree is as large as
  // the next power of two, so that Find never leaves it.
  explicit Counts(size_t n, int each = 0) : tree_(TreeSize(n), 0) {
    if (each == 0) return;
    // Each node holds the sum of its range, built bottom up in one pass.
    for (size_t i = 1; i < tree_.size(); ++i) {
      if (i <= n) tree_[i] += each;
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

  // The position of the (k+1)-th one (k from 0, below the total). Each
  // step is taken or not without a branch: which, the data decides.
  size_t Find(size_t k) const {
    size_t at = 0;
    for (size_t step = tree_.size() - 1; step > 0; step /= 2) {
      size_t next = at + step;
      size_t value = next < tree_.size() ? static_cast<size_t>(tree_[next]) : k + 1;
      bool take = value <= k;
      at = take ? next : at;
      k -= take ? value : 0;
    }
    return at;
  }

 private:
  static size_t TreeSize(size_t n) {
    size_t size = 1;
    while (size < n) size *= 2;
    return size + 1;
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
    size_t start = front + j - higherAfter[j - 1] % j;
    if (start >= j) start -= j;
    size_t last = start == 0 ? j - 1 : start - 1;
    place[j - 1] = free.Find(last);
    free.Add(place[j - 1], -1);
    front = start == 0 ? 0 : start - 1;
  }
  return place;
}

// Each score's rank among the distinct scores, highest 0, and their number.
// The usual scores, small whole counts, are ranked by their value directly.
std::vector<uint32_t> Ranks(const std::vector<double>& scores, size_t& distinct) {
  const size_t m = scores.size();
  std::vector<uint32_t> rank(m);
  if (m == 0) {
    distinct = 0;
    return rank;
  }
  constexpr double kDirect = 1 << 16, kLarge = 1e15;
  double low = scores[0], high = scores[0];
  bool whole = true;
  for (double v : scores) {
    low = std::min(low, v);
    high = std::max(high, v);
    whole = whole && v > -kLarge && v < kLarge && v == std::floor(v);
  }
  if (whole && high - low < kDirect) {
    for (size_t i = 0; i < m; ++i) rank[i] = static_cast<uint32_t>(high - scores[i]);
    distinct = static_cast<size_t>(high - low) + 1;
    return rank;
  }
  std::vector<double> values = scores;
  std::sort(values.begin(), values.end(), std::greater<>());
  values.erase(std::unique(values.begin(), values.end()), values.end());
  for (size_t i = 0; i < m; ++i)
    rank[i] = static_cast<uint32_t>(
        std::lower_bound(values.begin(), values.end(), scores[i], std::greater<>()) -
        values.begin());
  distinct = values.size();
  return rank;
}

}  // namespace

std::vector<uint32_t> ScoreOrder(const std::vector<double>& scores) {
  // The order is that of the exchange sort (a from 1, b after it, exchange
  // on a strictly lower score at a), reached without making the exchanges.
  const size_t m = scores.size();
  size_t distinct = 0;
  std::vector<uint32_t> rank = Ranks(scores, distinct);

  // The holders of each score in file order, highest score first, each
  // with the number of higher scores that stand before it: one walk in
  // file order, counting over the ranks (few, so the counts stay near).
  std::vector<size_t> start(distinct + 1, 0);
  for (uint32_t r : rank) ++start[r + 1];
  for (size_t r = 0; r < distinct; ++r) start[r + 1] += start[r];
  std::vector<uint32_t> byScore(m), higherBefore(m);
  {
    Counts seen(distinct);
    std::vector<size_t> next(start.begin(), start.end() - 1);
    for (size_t i = 0; i < m; ++i) {
      size_t at = next[rank[i]]++;
      byScore[at] = static_cast<uint32_t>(i);
      higherBefore[at] = static_cast<uint32_t>(seen.Before(rank[i]));
      seen.Add(rank[i], 1);
    }
  }
  std::vector<uint32_t>().swap(rank);

  std::vector<uint32_t> from(m);
  std::vector<size_t> higherAfter;
  for (size_t r = 0; r < distinct; ++r) {
    const size_t first = start[r], end = start[r + 1];
    if (first == end) continue;
    // The higher scores between each holder and the next (or the end):
    // all `first` of them stand somewhere.
    higherAfter.resize(end - first);
    for (size_t j = first; j < end; ++j)
      higherAfter[j - first] = (j + 1 < end ? higherBefore[j + 1] : first) - higherBefore[j];
    std::vector<size_t> place = PlacesOfEqualScores(higherAfter);
    for (size_t j = first; j < end; ++j) from[first + place[j - first]] = byScore[j];
  }
  return from;
}

void SortByScore(std::vector<Pair>& pairs) {
  const size_t m = pairs.size();
  std::vector<double> score(m);
  for (size_t i = 0; i < m; ++i) score[i] = NumericValue(pairs[i].text);
  std::vector<uint32_t> from = ScoreOrder(score);
  std::vector<double>().swap(score);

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
