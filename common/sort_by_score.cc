#include "common/sort_by_score.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <barrier>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <new>
#include <thread>

#include "common/text.h"

namespace kz {

namespace {

// Counts over positions 0..n-1: add one, count those before a position
// (a tree of counts, for many).
class Counts {
 public:
  // Positions 0..n-1, each counted 0.
  void Reset(size_t n) { tree_.assign(n + 1, 0); }

  void Add(uint32_t at) {
    for (size_t i = at + 1; i < tree_.size(); i += i & (~i + 1)) ++tree_[i];
  }

  uint32_t Before(uint32_t at) const {
    uint32_t sum = 0;
    for (size_t i = at; i > 0; i -= i & (~i + 1)) sum += tree_[i];
    return sum;
  }

 private:
  std::vector<uint32_t> tree_;
};

// Counts over ranks 0..n-1 for few ranks (n at most 1024): the counts
// below each rank kept as a block's 32 running counts plus the blocks'
// running counts, so that adding one adds to two runs of 32 at once.
class FewCounts {
 public:
  static constexpr size_t kMost = 1024;

  void Reset() {
    std::fill(std::begin(within_), std::end(within_), 0);
    std::fill(std::begin(blocks_), std::end(blocks_), 0);
  }

  void Add(uint32_t at) {
    uint32_t* within = within_ + (at & ~31u);
    for (uint32_t i = 0; i < 32; ++i) within[i] += i > (at & 31) ? 1 : 0;
    for (uint32_t i = 0; i < 32; ++i) blocks_[i] += i > at / 32 ? 1 : 0;
  }

  uint32_t Before(uint32_t at) const { return blocks_[at / 32] + within_[at]; }

 private:
  uint32_t within_[kMost] = {};
  uint32_t blocks_[32] = {};
};

// Byte i of the result: the bits set in bytes 0..i of `bits`, the last
// byte all of them. The plain x86-64 target has no instruction to count
// bits, and the compiler's fallback is a call: counted in place instead,
// the same on every machine.
uint64_t RunningCounts(uint64_t bits) {
  bits -= (bits >> 1) & 0x5555555555555555;
  bits = (bits & 0x3333333333333333) + ((bits >> 2) & 0x3333333333333333);
  bits = (bits + (bits >> 4)) & 0x0f0f0f0f0f0f0f0f;
  return bits * 0x0101010101010101;
}

// For each byte, the place of its i-th set bit from the bottom.
constexpr auto kBitOfByte = [] {
  std::array<std::array<uint8_t, 8>, 256> place{};
  for (uint32_t byte = 0; byte < 256; ++byte)
    for (uint32_t bit = 0, i = 0; bit < 8; ++bit)
      if (byte & (1u << bit)) place[byte][i++] = static_cast<uint8_t>(bit);
  return place;
}();

// The place of the d-th set bit of `bits` from the top (d from 1 to the
// bits set), given its running counts: the byte that holds it by those
// counts, then the bit within that byte.
uint32_t NthFromTop(uint64_t bits, uint64_t upTo, uint32_t d) {
  constexpr uint64_t kBytes = 0x0101010101010101;
  uint64_t rank = (upTo >> 56) - d;  // the bit's rank from the bottom, from 0
  // The first byte whose running count exceeds `rank` holds the bit.
  uint64_t over = ((upTo | (kBytes << 7)) - (rank + 1) * kBytes) & (kBytes << 7);
  uint32_t byte = static_cast<uint32_t>(__builtin_ctzll(over)) / 8;
  uint64_t below = ((upTo << 8) >> (8 * byte)) & 0xff;
  return 8 * byte + kBitOfByte[(bits >> (8 * byte)) & 0xff][rank - below];
}

// The free places of one score's holders, 0..k-1, as bits in words, with
// the free places counted per word, per block of words and per group of
// blocks, so that a walk over them passes over whole words and blocks.
class FreePlaces {
 public:
  static constexpr uint32_t kWord = 64, kBlock = 16 * kWord, kGroup = 16 * kBlock;

  // Room for Reset(k) without allocating.
  void Reserve(uint32_t k) {
    words_.reserve(k / kWord + 1);
    ones_.reserve(k / kWord + 1);
    blocks_.reserve(k / kBlock + 1);
    groups_.reserve(k / kGroup + 1);
  }

  // Places 0..k-1 all free; place k, where the walk starts, is not.
  void Reset(uint32_t k) {
    words_.assign(k / kWord + 1, ~uint64_t{0});
    words_.back() = (uint64_t{1} << (k % kWord)) - 1;
    ones_.assign(words_.size(), kWord);
    ones_.back() = static_cast<uint8_t>(k % kWord);
    blocks_.assign((words_.size() + 15) / 16, kBlock);
    blocks_.back() = k - static_cast<uint32_t>(blocks_.size() - 1) * kBlock;
    groups_.assign((blocks_.size() + 15) / 16, kGroup);
    groups_.back() = k - static_cast<uint32_t>(groups_.size() - 1) * kGroup;
  }

  // Place `at` (free) taken.
  void Take(uint32_t at) {
    words_[at / kWord] &= ~(uint64_t{1} << (at % kWord));
    --ones_[at / kWord];
    --blocks_[at / kBlock];
    --groups_[at / kGroup];
  }

  // The d-th free place before `from`, going round from place 0 to the
  // last (d from 1 to the number of free places; `from` itself not free).
  uint32_t Before(uint32_t from, uint32_t d) const {
    uint32_t w = from / kWord;
    uint64_t bits = words_[w] & ((uint64_t{1} << (from % kWord)) - 1);
    // The usual few steps, one set bit at a time.
    for (; d <= 4 && bits != 0; --d) {
      uint32_t top = 63 - static_cast<uint32_t>(__builtin_clzll(bits));
      if (d == 1) return w * kWord + top;
      bits ^= uint64_t{1} << top;
    }
    uint64_t upTo = RunningCounts(bits);
    if (d <= upTo >> 56) return w * kWord + NthFromTop(bits, upTo, d);
    d -= static_cast<uint32_t>(upTo >> 56);
    while (w % 16 != 0) {  // the earlier words of its block
      --w;
      if (d <= ones_[w]) return w * kWord + NthFromTop(words_[w], RunningCounts(words_[w]), d);
      d -= ones_[w];
    }
    for (uint32_t b = w / 16; b % 16 != 0;) {  // the earlier blocks of its group
      --b;
      if (d <= blocks_[b]) return InBlock(b, d);
      d -= blocks_[b];
    }
    for (uint32_t g = w / 256;;) {  // the earlier groups, round from the last
      g = g == 0 ? static_cast<uint32_t>(groups_.size()) - 1 : g - 1;
      if (d <= groups_[g]) return InGroup(g, d);
      d -= groups_[g];
    }
  }

 private:
  // The d-th free place from the end of group g (which holds at least d).
  uint32_t InGroup(uint32_t g, uint32_t d) const {
    for (uint32_t b = std::min<uint32_t>((g + 1) * 16, static_cast<uint32_t>(blocks_.size()));;) {
      --b;
      if (d <= blocks_[b]) return InBlock(b, d);
      d -= blocks_[b];
    }
  }

  // The d-th free place from the end of block b (which holds at least d).
  uint32_t InBlock(uint32_t b, uint32_t d) const {
    for (uint32_t w = std::min<uint32_t>((b + 1) * 16, static_cast<uint32_t>(words_.size()));;) {
      --w;
      if (d <= ones_[w]) return w * kWord + NthFromTop(words_[w], RunningCounts(words_[w]), d);
      d -= ones_[w];
    }
  }

  std::vector<uint64_t> words_;
  std::vector<uint8_t> ones_;  // each word's free places
  std::vector<uint32_t> blocks_, groups_;
};

// Where the exchanges leave k equal scores among themselves. Seen from one
// score, the exchanges only ever carry its leftmost holder to the place of
// the next higher score after it; so its holders go through a queue: each
// one joins at the back, and each higher score after the first of them
// sends the front one to the back. Worked out backwards from the final
// queue, each holder, last first, takes the free place that lies as many
// free places before the one taken last (going round) as there were sends
// after it joined, plus one, counted modulo the queue's length then. The
// sends are mostly few, so that place is mostly in the same word of bits.
// `order` gives the holders' positions in file order and receives them by
// place; `higherBefore`, the higher scores before each (all `first` of
// them stand somewhere), is used up as the room for the sends and then for
// the places.
void PlaceEqualScores(uint32_t first, uint32_t k, uint32_t* order, uint32_t* higherBefore,
                      FreePlaces& free) {
  uint32_t* sends = higherBefore;  // between each holder and the next, or the end
  for (uint32_t j = 0; j + 1 < k; ++j) sends[j] = higherBefore[j + 1] - higherBefore[j];
  sends[k - 1] = first - higherBefore[k - 1];
  free.Reset(k);
  uint32_t* place = sends;  // each holder's place, once its sends are read
  uint32_t taken = k;
  for (uint32_t j = k; j > 0; --j) {
    uint32_t steps = (sends[j - 1] < j ? sends[j - 1] : sends[j - 1] % j) + 1;
    taken = free.Before(taken, steps);
    free.Take(taken);
    place[j - 1] = taken;
  }
  // Each holder to its place, in place: each exchange puts one for good.
  for (uint32_t j = 0; j < k; ++j) {
    while (place[j] != j) {
      uint32_t to = place[j];
      std::swap(order[j], order[to]);
      std::swap(place[j], place[to]);
    }
  }
}

// The range of some scores, and whether all are whole numbers small enough
// to be ranked by their value directly.
struct Range {
  double low = std::numeric_limits<double>::infinity();
  double high = -std::numeric_limits<double>::infinity();
  bool whole = true;
};

Range RangeOf(const double* score, size_t n) {
  constexpr double kLarge = 1e15;
  Range range;
  for (size_t i = 0; i < n; ++i) {
    double v = score[i];
    range.low = v < range.low ? v : range.low;
    range.high = v > range.high ? v : range.high;
    range.whole = range.whole && v > -kLarge && v < kLarge && v == std::floor(v);
  }
  return range;
}

Range Joined(Range a, const Range& b) {
  a.low = std::min(a.low, b.low);
  a.high = std::max(a.high, b.high);
  a.whole = a.whole && b.whole;
  return a;
}

// Each score's rank among the distinct scores, highest 0, and their number:
// for scores that are not few whole counts.
std::vector<uint32_t> SortedRanks(const std::vector<double>& scores, size_t& distinct) {
  std::vector<double> values = scores;
  std::sort(values.begin(), values.end(), std::greater<>());
  values.erase(std::unique(values.begin(), values.end()), values.end());
  std::vector<uint32_t> rank(scores.size());
  for (size_t i = 0; i < scores.size(); ++i)
    rank[i] = static_cast<uint32_t>(
        std::lower_bound(values.begin(), values.end(), scores[i], std::greater<>()) -
        values.begin());
  distinct = values.size();
  return rank;
}

// The threads a list of m scores is worked out on: one for a short list
// (a caller's pool), at most one per core.
unsigned PartsFor(size_t m) {
  constexpr size_t kPerPart = 32768;
  size_t parts = std::min<size_t>(std::max(1u, std::thread::hardware_concurrency()),
                                  std::max<size_t>(1, m / kPerPart));
  return static_cast<unsigned>(parts);
}

// The exchange sort's order (a from the first, b after it, exchange when
// the score at a is strictly lower than at b), reached without making the
// exchanges, on one thread per part of the list: each part's range, then
// each part's count of every score, then in file order the holders of each
// score with the higher scores before each, then each score's places (one
// score at a time per thread).
class Order {
 public:
  Order(const std::vector<double>& scores, unsigned parts)
      : scores_(scores),
        order_(scores.size()),
        higherBefore_(std::make_unique_for_overwrite<uint32_t[]>(scores.size())),
        parts_(parts),
        steps_(parts, Step{this}) {
    for (unsigned p = 0; p < parts; ++p) {
      parts_[p].begin = scores.size() * p / parts;
      parts_[p].end = scores.size() * (p + 1) / parts;
    }
  }

  std::vector<uint32_t> Run() {
    std::vector<std::thread> threads;
    threads.reserve(parts_.size() - 1);
    for (unsigned p = 1; p < parts_.size() && !abandoned_; ++p) {
      try {
        threads.emplace_back([this, p] { Work(p); });
      } catch (const std::exception&) {
        // Fewer threads than parts: those started are let go at the start.
        abandoned_ = true;
        (void)steps_.arrive(static_cast<ptrdiff_t>(parts_.size() - 1 - threads.size()));
      }
    }
    Work(0);
    for (std::thread& t : threads) t.join();
    if (failed_) throw std::bad_alloc();
    if (!shared_) Alone();
    return std::move(order_);
  }

 private:
  // One thread's share: its part of the list, then scores' places.
  struct Part {
    size_t begin = 0, end = 0;
    Range range;
    std::vector<uint32_t> next;    // by rank: the part's count, then where its next holder goes
    std::vector<uint32_t> higher;  // by rank: the higher scores in the parts before
    // By rank, the part's scores so far: counted by blocks when the ranks
    // are few, by a tree when many.
    FewCounts few;
    Counts many;
    FreePlaces free;
  };

  // The most distinct scores worked out on several threads, which each
  // count them all.
  static constexpr size_t kSharedDistinct = FewCounts::kMost;

  void Work(unsigned p) {
    steps_.arrive_and_wait();  // every thread started, or not
    if (abandoned_) return;
    Part& part = parts_[p];
    part.range = RangeOf(scores_.data() + part.begin, part.end - part.begin);
    steps_.arrive_and_wait();  // Between: ranked, counts ready
    if (!shared_) return;
    Count(part);
    steps_.arrive_and_wait();  // Between: offsets
    if (failed_) return;
    Walk(part);
    steps_.arrive_and_wait();
    Place(part);
  }

  // Between two steps, on one thread while the others wait.
  void Between() {
    try {
      switch (step_++) {
        case 1:  // every part's range known
          shared_ = Ranked() && (parts_.size() == 1 || distinct_ <= kSharedDistinct);
          if (shared_) Ready();
          break;
        case 2:  // every part's counts known
          Offsets();
          break;
        default:
          break;
      }
    } catch (const std::bad_alloc&) {
      failed_ = true;
      shared_ = false;
    }
  }

  // Whether the parts' scores are whole counts close enough to be ranked
  // by their value; their number, if so.
  bool Ranked() {
    Range all;
    for (const Part& part : parts_) all = Joined(all, part.range);
    constexpr double kDirect = 1 << 16;
    if (!all.whole || all.high - all.low >= kDirect) return false;
    high_ = all.high;
    distinct_ = static_cast<size_t>(all.high - all.low) + 1;
    return true;
  }

  // Every part's counts over the ranks, all 0.
  void Ready() {
    for (Part& part : parts_) {
      part.next.assign(distinct_, 0);
      part.higher.assign(distinct_, 0);
      if (distinct_ <= FewCounts::kMost) part.few.Reset();
      else part.many.Reset(distinct_);
    }
    below_.assign(distinct_, 0);
    start_.assign(distinct_ + 1, 0);
  }

  // The whole list on this thread, when the parts could not share it: the
  // scores ranked by sorting them when they are not few whole counts.
  void Alone() {
    Part& whole = parts_[0];
    whole.begin = 0;
    whole.end = scores_.size();
    whole.range = RangeOf(scores_.data(), scores_.size());
    parts_.resize(1);
    if (!Ranked()) rank_ = SortedRanks(scores_, distinct_);
    Ready();
    Count(whole);
    Offsets();
    Walk(whole);
    Place(whole);
  }

  uint32_t RankOf(size_t i) const {
    return rank_.empty() ? static_cast<uint32_t>(high_ - scores_[i]) : rank_[i];
  }

  void Count(Part& part) {
    for (size_t i = part.begin; i < part.end; ++i) ++part.next[RankOf(i)];
  }

  // Where each score's holders begin, and for each part where its holders
  // of each score go and how many higher scores the earlier parts hold;
  // each part made ready for the largest score's holders.
  void Offsets() {
    for (const Part& part : parts_)
      for (size_t r = 0; r < distinct_; ++r) start_[r + 1] += part.next[r];
    uint32_t largest = 0;
    for (size_t r = 0; r < distinct_; ++r) {
      largest = std::max(largest, start_[r + 1]);
      start_[r + 1] += start_[r];
    }
    for (Part& part : parts_) {
      uint32_t higher = 0;  // the earlier parts' scores above rank r
      for (size_t r = 0; r < distinct_; ++r) {
        uint32_t count = part.next[r];
        part.next[r] = start_[r] + below_[r];
        part.higher[r] = higher;
        higher += below_[r];
        below_[r] += count;
      }
      part.free.Reserve(largest);
    }
  }

  // The part's holders of each score in file order, each with the number
  // of higher scores before it.
  void Walk(Part& part) {
    if (distinct_ <= FewCounts::kMost) Walk(part, part.few);
    else Walk(part, part.many);
  }

  template <typename Seen>
  void Walk(Part& part, Seen& seen) {
    for (size_t i = part.begin; i < part.end; ++i) {
      uint32_t r = RankOf(i);
      uint32_t at = part.next[r]++;
      order_[at] = static_cast<uint32_t>(i);
      higherBefore_[at] = part.higher[r] + seen.Before(r);
      seen.Add(r);
    }
  }

  // Scores' places, one score at a time, until none is left.
  void Place(Part& part) {
    for (size_t r; (r = nextScore_++) < distinct_;) {
      const uint32_t first = start_[r], k = start_[r + 1] - first;
      if (k == 0) continue;
      PlaceEqualScores(first, k, order_.data() + first, higherBefore_.get() + first, part.free);
    }
  }

  const std::vector<double>& scores_;
  std::vector<uint32_t> rank_;  // when the scores are not ranked by value
  double high_ = 0;
  size_t distinct_ = 0;
  std::vector<uint32_t> start_, below_;
  // Each score's holders in file order, then in their places: the result.
  std::vector<uint32_t> order_;
  // Every entry written before it is read: left as they come, so that the
  // threads that write them take their pages at once.
  std::unique_ptr<uint32_t[]> higherBefore_;
  std::vector<Part> parts_;
  struct Step {
    Order* order;
    void operator()() noexcept { order->Between(); }
  };
  std::barrier<Step> steps_;
  int step_ = 0;
  std::atomic<bool> abandoned_ = false, failed_ = false, shared_ = false;
  std::atomic<size_t> nextScore_ = 0;
};

}  // namespace

std::vector<uint32_t> ScoreOrder(const std::vector<double>& scores) {
  return ScoreOrder(scores, PartsFor(scores.size()));
}

std::vector<uint32_t> ScoreOrder(const std::vector<double>& scores, unsigned threads) {
  if (scores.empty()) return {};
  return Order(scores, std::max(1u, threads)).Run();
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
