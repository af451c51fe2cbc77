// Work split over the machine's cores: a large pool's update runs its
// passes over the players on several threads, each joined before the
// caller goes on.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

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

// Threads kept for several rounds of work, so that each round does not
// start threads of its own; they wait (blocked, not spinning) between
// rounds and end with the crew.
class Crew {
 public:
  // The caller's thread and up to `size` - 1 more (fewer when the system
  // has no more to give).
  explicit Crew(size_t size);
  ~Crew();
  Crew(const Crew&) = delete;
  Crew& operator=(const Crew&) = delete;

  // Runs part(0) .. part(parts - 1) over the crew, the caller's thread
  // taking its share, and returns once every one has ended. An exception a
  // part throws is thrown again here after all have ended (the first one).
  void Run(size_t parts, const std::function<void(size_t)>& part);

 private:
  // Takes parts of the current round until none is left.
  void TakeParts();
  void Serve();

  std::mutex mutex_;
  std::condition_variable start_, done_;
  const std::function<void(size_t)>* part_ = nullptr;
  size_t parts_ = 0, next_ = 0, busy_ = 0;
  unsigned round_ = 0;
  bool ending_ = false;
  std::vector<std::exception_ptr> failed_;
  std::vector<std::thread> threads_;
};

// Has the system give every page of [data, data + size) at once, a piece
// per thread, so that a large buffer about to be filled does not take its
// pages one by one on first touch. Only a large buffer is worth it; where
// the system cannot, the pages come on first touch as always.
void Prefault(char* data, size_t size);

}  // namespace kz
