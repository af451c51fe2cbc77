#include "common/sort_by_score.h"

#include <numeric>

#include "common/text.h"

namespace kz {

void SortByScore(std::vector<Pair>& pairs) {
  // The texts are read once; the exchanges move numbers and positions, and
  // the pairs are put in their new order at the end.
  const size_t m = pairs.size();
  std::vector<double> score(m);
  for (size_t i = 0; i < m; ++i) score[i] = NumericValue(pairs[i].text);
  std::vector<size_t> from(m);
  std::iota(from.begin(), from.end(), 0);
  for (size_t a = 0; a + 1 < m; ++a) {
    double top = score[a];
    for (size_t b = a + 1; b < m; ++b) {
      if (top < score[b]) {
        std::swap(top, score[b]);
        std::swap(from[a], from[b]);
      }
    }
    score[a] = top;
  }
  std::vector<Pair> sorted;
  sorted.reserve(m);
  for (size_t i : from) sorted.push_back(std::move(pairs[i]));
  pairs = std::move(sorted);
}

void SortByScore(std::vector<Pair>& pairs, std::string_view path) {
  SortByScore(pairs);
  WritePairs(path, pairs);
}

}  // namespace kz
