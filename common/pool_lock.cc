#include "common/pool_lock.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "common/errors.h"
#include "common/files.h"
#include "common/journal.h"

namespace kz {

namespace {

// Locks held by this process; only the outermost one owns the flock. A
// child forked while its parent held the lock does not hold it itself.
int heldDepth = 0;
pid_t holder = 0;

bool HeldHere() { return heldDepth > 0 && holder == getpid(); }

double MonotonicSeconds() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return ts.tv_sec + ts.tv_nsec / 1e9;
}

[[noreturn]] void LockFailed(const std::string& why) {
  throw RunTimeError(kPermissionDenied, "cannot lock the pool (" + std::string(kPoolLockFile) +
                                            "): " + why);
}

}  // namespace

PoolLock::PoolLock(double waitSeconds) {
  if (HeldHere()) {
    ++heldDepth;
    return;
  }
  // The lock file is created once and never deleted: deleting it would let
  // two programs lock two different files of the same name.
  std::string path = PathForWrite(kPoolLockFile);
  fd_ = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  // Nodes may run as different users: flock needs only a descriptor, so a
  // lock file another user created is opened for reading.
  if (fd_ < 0 && errno == EACCES) fd_ = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd_ < 0) LockFailed(std::strerror(errno));
  double deadline = MonotonicSeconds() + waitSeconds;
  int pauseMs = 2;
  while (flock(fd_, LOCK_EX | LOCK_NB) != 0) {
    int err = errno;
    if (err == EINTR) continue;
    if (err != EWOULDBLOCK || MonotonicSeconds() >= deadline) {
      close(fd_);
      LockFailed(err == EWOULDBLOCK ? "another program keeps it" : std::strerror(err));
    }
    poll(nullptr, 0, pauseMs);  // sleep, then try again
    if (pauseMs < 50) pauseMs *= 2;
  }
  heldDepth = 1;
  holder = getpid();
  defer_.emplace();
  try {
    RecoverPool();
  } catch (...) {
    defer_.reset();
    heldDepth = 0;
    close(fd_);  // closing the only descriptor releases the flock
    throw;
  }
}

PoolLock::~PoolLock() {
  if (--heldDepth > 0) return;
  close(fd_);
  defer_.reset();  // pending signals are delivered once the pool is free
}

bool HoldsPoolLock() { return HeldHere(); }

}  // namespace kz
