#include "common/pool_lock.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/calendar.h"
#include "common/errors.h"
#include "common/files.h"
#include "common/journal.h"

namespace kz {

namespace {

// Locks held by this process; only the outermost one owns the flock. A
// child forked while its parent held the lock does not hold it itself.
int heldDepth = 0;
pid_t holderPid = 0;

bool HeldHere() { return heldDepth > 0 && holderPid == getpid(); }

std::function<void()>& WaitNotice() {
  static std::function<void()> notice;
  return notice;
}

// The factor of kPoolLockScaleVariable (1 when unset or not from 0 to 1).
double LockScale() {
  const char* text = getenv(kPoolLockScaleVariable);
  if (!text || !*text) return 1;
  char* end = nullptr;
  double v = std::strtod(text, &end);
  return (*end == '\0' && v >= 0 && v <= 1) ? v : 1;
}

// The blank-separated words of `line`.
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  size_t at = 0;
  while ((at = line.find_first_not_of(" \t", at)) != std::string_view::npos) {
    size_t end = std::min(line.find_first_of(" \t", at), line.size());
    words.push_back(line.substr(at, end - at));
    at = end;
  }
  return words;
}

// The pid of the process holding the flock on `fd`'s file, from the
// kernel's table of locks; nullopt when the system does not tell. Read
// without streams: the door, which takes this lock at every start, then
// links none of their locale machinery.
std::optional<pid_t> LockHolder(int fd) {
  struct stat st;
  if (fstat(fd, &st) != 0) return std::nullopt;
  std::vector<std::string> table;
  try {
    table = ReadLines("/proc/locks");
  } catch (const RunTimeError&) {
    return std::nullopt;
  }
  for (const std::string& line : table) {
    // "1: FLOCK  ADVISORY  WRITE 4711 08:01:123456 0 EOF"; waiters say "->".
    std::vector<std::string_view> w = Words(line);
    if (w.size() < 6 || w[1] != "FLOCK") continue;
    std::string pidText(w[4]), device(w[5]);
    char* end = nullptr;
    long pid = std::strtol(pidText.c_str(), &end, 10);
    if (end == pidText.c_str()) continue;
    size_t colon = device.rfind(':');
    if (colon == std::string::npos) continue;
    if (std::strtoull(device.c_str() + colon + 1, nullptr, 10) == st.st_ino && pid > 0)
      return static_cast<pid_t>(pid);
  }
  return std::nullopt;
}

[[noreturn]] void LockFailed(const std::string& why) {
  throw RunTimeError(kPermissionDenied,
                     "cannot lock the pool (" + std::string(kPoolLockFile) + "): " + why);
}

}  // namespace

PoolWaitNotice::PoolWaitNotice(std::function<void()> notice)
    : previous_(std::exchange(WaitNotice(), std::move(notice))) {}

PoolWaitNotice::~PoolWaitNotice() { WaitNotice() = std::move(previous_); }

std::string PoolBusyText(std::optional<pid_t> holder) {
  std::string text =
      "the pool is busy: " + std::string(kPoolLockFile) + " is held by another program";
  if (holder) text += " (pid " + std::to_string(*holder) + ")";
  return text;
}

PoolLock::PoolLock(double waitSeconds) {
  if (HeldHere()) {
    ++heldDepth;
    return;
  }
  // The lock file is created once and never deleted: deleting it would let
  // two programs lock two different files of the same name.
  std::string path = PathForWrite(kPoolLockFile);
  // Nodes may run as different users: flock needs only a descriptor, so a
  // lock file another user created is opened for reading. Never through a
  // link, never waiting on a pipe put in its place.
  bool writable = access(path.c_str(), W_OK) == 0 || errno == ENOENT;
  try {
    fd_ = OpenPlainFile(path, writable ? O_RDWR | O_CREAT : O_RDONLY);
  } catch (const RunTimeError& e) {
    RunTimeError failed(e.code,
                        "cannot lock the pool (" + std::string(kPoolLockFile) + "): " + e.what());
    failed.logged = e.logged;
    throw failed;
  }
  double scale = LockScale();
  double start = SteadySeconds();
  double deadline = start + waitSeconds * scale;
  bool told = false;
  int pauseMs = 2;
  while (flock(fd_, LOCK_EX | LOCK_NB) != 0) {
    int err = errno;
    if (EndSignalNoted()) {
      close(fd_);
      LockFailed("the program was asked to end while waiting");
    }
    if (err == EINTR) continue;
    if (err == EWOULDBLOCK && SteadySeconds() >= deadline) {
      std::optional<pid_t> pid = LockHolder(fd_);
      close(fd_);
      throw RunTimeError(kPermissionDenied, PoolBusyText(pid));
    }
    if (err != EWOULDBLOCK) {
      close(fd_);
      LockFailed(std::strerror(err));
    }
    if (!told && SteadySeconds() >= start + kPoolWaitNoticeSeconds * scale) {
      told = true;  // a busy pool is not a broken one: say why nothing moves
      if (WaitNotice()) WaitNotice()();
    }
    poll(nullptr, 0, pauseMs);  // sleep (an ending signal wakes it), then try again
    if (pauseMs < 50) pauseMs *= 2;
  }
  heldDepth = 1;
  holderPid = getpid();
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
