// Work split over the machine's cores: a large pool's update runs its
// passes over the players on several threads, each joined before the
// caller goes on.
#pragma once

#include <cstddef>
#include <functional>

namespace kz {

// How many threads to split `items` pieces of work over: one for small
// work (threads would cost more than they save) or on a single core,
// otherwise up to the cores there are, at most kMaxWorkers.
size_t WorkerCount(size_t items);

// The most threads an update uses.
inline constexpr size_t kMaxWorkers = 8;

// Runs part(0) .. part(parts - 1), each on a thread of its own (part 0 on
// the caller's), and returns once every one has ended. Where no thread can
// be had, the parts left run on the caller's thread in turn. An exception
// a part throws is thrown again here after all have ended (the first one).
void InParallel(size_t parts, const std::function<void(size_t)>& part);

// Has the system give every page of [data, data + size) at once, a piece
// per thread, so that a large buffer about to be filled does not take its
// pages one by one on first touch. Only a large buffer is worth it; where
// the system cannot, the pages come on first touch as always.
void Prefault(char* data, size_t size);

}  // namespace kz
