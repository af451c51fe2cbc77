// The pool's lock: one advisory lock (flock) on the file KZ-ZUZU.LCK in the
// pool directory, held by every program while it reads and rewrites pool
// state, so that door nodes and KZ-MAINT never work on the pool at once.
#pragma once

#include <optional>

#include "common/signal_guard.h"

namespace kz {

inline constexpr const char* kPoolLockFile = "KZ-ZUZU.LCK";

// How long a program waits for another to finish with the pool; pool work
// under the lock takes milliseconds, so this only runs out when a holder
// is stuck.
inline constexpr double kPoolLockWaitSeconds = 30;

// Holds the pool's lock from construction to destruction; never across a
// caller's input or a pause, since every other program waits. The constructor
// waits (sleeping) at most `waitSeconds` and throws RunTimeError 70 when the
// lock stays taken; once it holds the lock it puts back the pool as it was
// before any update that was interrupted (RecoverPool), and it defers the
// ending signals while held. A lock taken again inside the same process
// (nested) is already held and does nothing more.
class PoolLock {
 public:
  explicit PoolLock(double waitSeconds = kPoolLockWaitSeconds);
  ~PoolLock();
  PoolLock(const PoolLock&) = delete;
  PoolLock& operator=(const PoolLock&) = delete;

 private:
  int fd_ = -1;  // -1 in a nested lock
  std::optional<DeferSignals> defer_;
};

// True while this process holds the pool's lock.
bool HoldsPoolLock();

}  // namespace kz
