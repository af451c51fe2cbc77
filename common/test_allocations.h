// Tests only: the heap a test program holds, counted at every operator new
// and delete: the bytes held now and the most held since a mark, so that a
// test can compare what two calls need. Include it in exactly one source
// file of a test program: it stands in for the global operator new and
// delete in the whole program.
#pragma once

#include <malloc.h>

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace kz {

// The heap held now, and the most held since MarkPeak.
inline std::atomic<long> heapHeld{0}, heapPeak{0};

inline void NoteHeap(long by) {
  long now = heapHeld.fetch_add(by) + by;
  long peak = heapPeak.load();
  while (now > peak && !heapPeak.compare_exchange_weak(peak, now)) {
  }
}

// Starts a new peak from what is held now; returns what is held.
inline long MarkPeak() {
  heapPeak = heapHeld.load();
  return heapHeld.load();
}

}  // namespace kz

void* operator new(std::size_t n) {
  void* p = std::malloc(n ? n : 1);
  if (!p) throw std::bad_alloc();
  kz::NoteHeap(static_cast<long>(malloc_usable_size(p)));
  return p;
}
void* operator new[](std::size_t n) { return operator new(n); }
void operator delete(void* p) noexcept {
  if (!p) return;
  kz::NoteHeap(-static_cast<long>(malloc_usable_size(p)));
  std::free(p);
}
void operator delete[](void* p) noexcept { operator delete(p); }
void operator delete(void* p, std::size_t) noexcept { operator delete(p); }
void operator delete[](void* p, std::size_t) noexcept { operator delete(p); }
