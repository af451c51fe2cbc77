// The pool's lock: one advisory lock (flock) on the file KZ-ZUZU.LCK in the
// pool directory, held by every program while it reads and rewrites pool
// state, so that door nodes and KZ-MAINT never work on the pool at once.
#pragma once

#include <sys/types.h>

#include <functional>
#include <optional>
#include <string>

#include "common/signal_guard.h"

namespace kz {

inline constexpr const char* kPoolLockFile = "KZ-ZUZU.LCK";

// How long a program waits for another to finish with the pool; pool work
// under the lock takes milliseconds, so this only runs out when a holder
// is stuck.
inline constexpr double kPoolLockWaitSeconds = 30;

// After this long waiting for the lock a program tells its sysop why.
inline constexpr double kPoolWaitNoticeSeconds = 1;

// The text a program shows while it waits for the lock.
inline constexpr const char* kPoolWaitText = "waiting for the pool: another program is updating it";

// The environment variable that shortens both waits above (tests only; a
// factor from 0 to 1).
inline constexpr const char* kPoolLockScaleVariable = "KZ_POOL_LOCK_SCALE";

// For its lifetime, what this process runs once per lock when it has
// waited kPoolWaitNoticeSeconds for the pool's lock (each program shows
// kPoolWaitText on its own screen); the notice before it comes back after.
class PoolWaitNotice {
 public:
  explicit PoolWaitNotice(std::function<void()> notice);
  ~PoolWaitNotice();
  PoolWaitNotice(const PoolWaitNotice&) = delete;
  PoolWaitNotice& operator=(const PoolWaitNotice&) = delete;

 private:
  std::function<void()> previous_;
};

// Holds the pool's lock from construction to destruction; never across a
// caller's input or a pause, since every other program waits. The constructor
// waits (sleeping) at most `waitSeconds` and throws RunTimeError 70 when the
// lock stays taken (its text says the pool is busy, with the holder's pid); once it holds the lock
// it puts back the pool as it was before any update that was interrupted (RecoverPool), and it
// defers the ending signals while held. A lock taken again inside the same process (nested) is
// already held and does nothing more.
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

// The text of a lock that stayed taken: "the pool is busy: KZ-ZUZU.LCK is
// held by another program", with " (pid N)" when the holder is known.
std::string PoolBusyText(std::optional<pid_t> holder);

}  // namespace kz
