#include "common/heap.h"

#include <malloc.h>

namespace kz {

void ShareOneHeap() { mallopt(M_ARENA_MAX, 1); }

void KeepFreedMemory() {
  // Blocks up to the largest the heap may serve come from it, and its free
  // top is kept up to far more than an update takes.
  constexpr int kHeapBlocks = 32 << 20, kKeptTop = 1 << 30;
  mallopt(M_MMAP_THRESHOLD, kHeapBlocks);
  mallopt(M_TRIM_THRESHOLD, kKeptTop);
}

}  // namespace kz
