// kz-sort-bench: how long the sort's order (ScoreOrder) takes for the
// update's lists at 100k and 1M players, beside the order as it was worked
// out before (a counting tree for every score's holders) and beside a
// plain stable sort of the same scores, which gives another order and only
// shows what sorting such a list costs. Runs are taken in turns (old, new,
// stable sort, again), medians; each new order is checked against the old.
// Usage: kz-sort-bench [runs]

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <numeric>
#include <random>
#include <thread>
#include <vector>

#include "common/sort_by_score.h"

namespace kz {
namespace {

// The order as it was worked out before, kept to be measured beside the
// new one: a counting tree over the ranks in file order for the higher
// scores before each holder, then a counting tree for every score's
// holders, walked backwards from the final queue.
namespace before {

class Counts {
 public:
  explicit Counts(size_t n, int each = 0) : tree_(TreeSize(n), 0) {
    if (each == 0) return;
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
    for (size_t i = at; i > 0; i -= i & (~i + 1)) sum += static_cast<size_t>(tree_[i]);
    return sum;
  }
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
  std::vector<int> tree_;
};

std::vector<size_t> PlacesOfEqualScores(const std::vector<size_t>& higherAfter) {
  const size_t k = higherAfter.size();
  Counts free(k, 1);
  std::vector<size_t> place(k);
  size_t front = 0;
  for (size_t j = k; j > 0; --j) {
    size_t start = front + j - higherAfter[j - 1] % j;
    if (start >= j) start -= j;
    size_t last = start == 0 ? j - 1 : start - 1;
    place[j - 1] = free.Find(last);
    free.Add(place[j - 1], -1);
    front = start == 0 ? 0 : start - 1;
  }
  return place;
}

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

std::vector<uint32_t> ScoreOrder(const std::vector<double>& scores) {
  const size_t m = scores.size();
  size_t distinct = 0;
  std::vector<uint32_t> rank = Ranks(scores, distinct);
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
    higherAfter.resize(end - first);
    for (size_t j = first; j < end; ++j)
      higherAfter[j - first] = (j + 1 < end ? higherBefore[j + 1] : first) - higherBefore[j];
    std::vector<size_t> place = PlacesOfEqualScores(higherAfter);
    for (size_t j = first; j < end; ++j) from[first + place[j - first]] = byScore[j];
  }
  return from;
}

}  // namespace before

// Highest first, ties in file order: not the pool's order, only the cost
// of an ordinary sort of the same list.
std::vector<uint32_t> StableOrder(const std::vector<double>& scores) {
  std::vector<uint32_t> order(scores.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(),
                   [&](uint32_t a, uint32_t b) { return scores[a] > scores[b]; });
  return order;
}

using Clock = std::chrono::steady_clock;

struct List {
  const char* name;
  std::vector<double> scores;
};

// The update's two lists for `players`: the standings after week 9 of 16
// games, in the file's order (last week's standings, sorted), the week's
// points added; kz-bench's pool (totals drawn evenly, in no order); and
// the week's own list (0 to 16 points each).
std::vector<List> Lists(size_t players) {
  std::mt19937 random(23);
  std::binomial_distribution<int> season(16 * 8, 0.55), week(16, 0.55);
  std::uniform_int_distribution<int> even(0, 16 * 8);
  std::vector<int> old(players);
  for (int& t : old) t = season(random);
  std::sort(old.begin(), old.end(), std::greater<>());
  List standings{"standings", {}}, pool{"bench pool", {}}, weekList{"week", {}};
  for (size_t i = 0; i < players; ++i) {
    standings.scores.push_back(old[i] + week(random));
    pool.scores.push_back(even(random) + week(random));
    weekList.scores.push_back(week(random));
  }
  return {standings, pool, weekList};
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

template <typename Order>
double TimeMs(Order order, const std::vector<double>& scores, std::vector<uint32_t>& out) {
  auto begin = Clock::now();
  out = order(scores);
  return std::chrono::duration<double, std::milli>(Clock::now() - begin).count();
}

int Main(int argc, char** argv) {
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
  // A shared machine's other work weighs on every figure: its load is said.
  double load[1] = {0};
  if (getloadavg(load, 1) != 1) load[0] = -1;
  std::printf("ScoreOrder, ms (median of %d runs taken in turns; load average %.2f, %u cores)\n",
              runs, load[0], std::thread::hardware_concurrency());
  std::printf("%9s  %-11s %9s %9s %9s %7s %7s %12s\n", "players", "list", "before", "1 thread",
              "threads", "x 1", "x all", "stable sort");
  auto before = [](const std::vector<double>& s) { return before::ScoreOrder(s); };
  auto alone = [](const std::vector<double>& s) { return ScoreOrder(s, 1); };
  auto now = [](const std::vector<double>& s) { return ScoreOrder(s); };
  bool same = true;
  for (size_t players : {size_t{100000}, size_t{1000000}}) {
    for (const List& list : Lists(players)) {
      std::vector<double> oldMs, aloneMs, nowMs, stableMs;
      std::vector<uint32_t> oldOrder, aloneOrder, nowOrder, stable;
      for (int run = 0; run < runs; ++run) {
        oldMs.push_back(TimeMs(before, list.scores, oldOrder));
        aloneMs.push_back(TimeMs(alone, list.scores, aloneOrder));
        nowMs.push_back(TimeMs(now, list.scores, nowOrder));
        stableMs.push_back(TimeMs(StableOrder, list.scores, stable));
        same = same && aloneOrder == oldOrder && nowOrder == oldOrder;
      }
      double o = Median(oldMs), a = Median(aloneMs), n = Median(nowMs);
      std::printf("%9zu  %-11s %9.2f %9.2f %9.2f %7.2f %7.2f %12.2f\n", players, list.name, o, a, n,
                  o / a, o / n, Median(stableMs));
    }
  }
  if (!same) std::printf("the new order differs from the old one\n");
  return same ? 0 : 1;
}

}  // namespace
}  // namespace kz

int main(int argc, char** argv) { return kz::Main(argc, argv); }
