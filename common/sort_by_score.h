// The one ordering rule of every winners list: highest score first, equal
// scores in the order the pool's exchange sort leaves them.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "common/records.h"

namespace kz {

// Orders pairs by the numeric value of their texts, highest first: for each
// position a, every later position b holding a strictly higher score is
// exchanged with a. Equal scores are never exchanged, which decides their
// order (scores 1, 2, 2, 3 of A, B, C, D end as D, C, B, A).
void SortByScore(std::vector<Pair>& pairs);

// The order SortByScore leaves entries of these scores in: position i of
// the sorted list takes the entry at position result[i].
std::vector<uint32_t> ScoreOrder(const std::vector<double>& scores);

// ScoreOrder on `threads` threads, each taking a part of the list; a long
// list's ScoreOrder uses one for every core.
std::vector<uint32_t> ScoreOrder(const std::vector<double>& scores, unsigned threads);

// SortByScore, then the pairs written to `path` as quoted records.
void SortByScore(std::vector<Pair>& pairs, std::string_view path);

}  // namespace kz
