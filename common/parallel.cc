/*
 * Spreads numbered parts of a job over threads. InParallel starts threads for a single call, while
 * a Crew keeps its threads waiting between rounds; in both, the calling thread works too. An
 * exception from a part is held until the work is over, then the one with the lowest part number
 * is rethrown. Prefault uses InParallel to populate a large buffer's pages.
 */
#include "common/parallel.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <exception>
#include <system_error>
#include <thread>
#include <vector>

namespace kz {

size_t WorkerCount(size_t items) {
  // Below this many a thread's start costs about what it saves.
  constexpr size_t kItemsPerWorker = 8192;
  // hardware_concurrency may return 0 when the count is unknown. With cores to spare, 20000 items
  // give 2 workers, and fewer than 8192 give 1.
  const size_t cores = std::max(1u, std::thread::hardware_concurrency());
  return std::clamp<size_t>(items / kItemsPerWorker, 1, std::min(cores, kMaxWorkers));
}

void InParallel(size_t parts, const std::function<void(size_t)>& part) {
  // One slot per part lets the threads store failures without a lock.
  std::vector<std::exception_ptr> failed(parts);
  auto run = [&](size_t i) {
    try {
      part(i);
    } catch (...) {
      failed[i] = std::current_exception();
    }
  };
  std::vector<std::thread> threads;
  try {
    for (size_t i = 1; i < parts; ++i) threads.emplace_back(run, i);
  } catch (const std::system_error&) {
    // No more threads: the rest run here, in turn.
  }
  if (parts > 0) run(0);
  // If 2 threads started for 6 parts, they hold parts 1 and 2, and this loop runs 3 to 5.
  for (size_t i = threads.size() + 1; i < parts; ++i) run(i);
  // Joining comes before the rethrow because the threads use `failed` and `part` by reference.
  for (auto& t : threads) t.join();
  for (const std::exception_ptr& e : failed)
    if (e) std::rethrow_exception(e);
}

Crew::Crew(size_t size) {
  try {
    for (size_t i = 1; i < size; ++i) threads_.emplace_back([this] { Serve(); });
  } catch (const std::system_error&) {
    // No more threads: the crew is smaller.
  }
}

Crew::~Crew() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    ending_ = true;
  }
  start_.notify_all();
  for (auto& t : threads_) t.join();
}

void Crew::TakeParts() {
  std::unique_lock<std::mutex> lock(mutex_);
  while (next_ < parts_) {
    // Indexes are handed out under the lock, so no part runs twice; the lock is dropped while the
    // part runs.
    const size_t i = next_++;
    lock.unlock();
    try {
      (*part_)(i);
    } catch (...) {
      failed_[i] = std::current_exception();
    }
    lock.lock();
  }
}

void Crew::Serve() {
  unsigned seen = 0;
  for (;;) {
    {
      std::unique_lock<std::mutex> lock(mutex_);
      start_.wait(lock, [&] { return ending_ || round_ != seen; });
      if (ending_) return;
      // Remembering the round lets a thread that comes to wait after the notify still join it.
      seen = round_;
    }
    TakeParts();
    std::lock_guard<std::mutex> lock(mutex_);
    if (--busy_ == 0) done_.notify_one();
  }
}

void Crew::Run(size_t parts, const std::function<void(size_t)>& part) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    part_ = &part;
    parts_ = parts;
    next_ = 0;
    // Crew threads count down even if no part was left for them, so Run cannot return while one
    // may still use `part`.
    busy_ = threads_.size();
    failed_.assign(parts, nullptr);
    ++round_;
  }
  start_.notify_all();
  TakeParts();
  std::unique_lock<std::mutex> lock(mutex_);
  done_.wait(lock, [&] { return busy_ == 0; });
  for (const std::exception_ptr& e : failed_)
    if (e) std::rethrow_exception(e);
}

void Prefault(char* data, size_t size) {
  constexpr size_t kPieceBytes = size_t{1} << 21;
  const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
  // Whole pages only: the ends share theirs with other memory.
  const size_t head = (page - reinterpret_cast<uintptr_t>(data) % page) % page;
  if (size < head + 2 * kPieceBytes) return;
  const size_t pages = (size - head) / page;
  // The huge item count asks WorkerCount for its maximum, then the division keeps parts from
  // falling below 2 MiB.
  const size_t parts = std::min(WorkerCount(~size_t{0}), pages * page / kPieceBytes);
  char* first = data + head;
  InParallel(parts, [&](size_t t) {
    // Cuts fall on page boundaries and leave no gap: 1025 pages in 2 parts make 512 and 513.
    char* at = first + pages * t / parts * page;
    madvise(at, (pages * (t + 1) / parts - pages * t / parts) * page, MADV_POPULATE_WRITE);
  });
}

}  // namespace kz
