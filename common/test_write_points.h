// Tests only: the write points of a program, each place where it changes
// a file or the directory (write, rename, link, unlink, truncate,
// ftruncate, fsync), so that a test can end a child at each in turn, as a
// program killed there ends. Include it in exactly one source file of a test
// program: it stands in for those C library calls in the whole program
// (they act as always until a child sets stopAt). The flushes are points
// but need not reach the disk, which keeps the tests quick.
#pragma once

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include "common/test_process.h"

namespace {

int stopAt = -1;     // the point this process ends at; -1 runs through
int pointsSeen = 0;  // points passed so far

// The kinds of point passed, by this process and the children it starts.
enum Kind { kWrite, kRename, kLink, kUnlink, kTruncate, kFtruncate, kFsync, kKinds };
unsigned* kindsSeen = static_cast<unsigned*>(
    mmap(nullptr, sizeof(unsigned), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0));

constexpr int kStoppedStatus = 3;

void Point(Kind kind) {
  __atomic_or_fetch(kindsSeen, 1u << kind, __ATOMIC_RELAXED);
  // Atomic: the journal flushes several files at once, on threads.
  if (stopAt >= 0 && __atomic_fetch_add(&pointsSeen, 1, __ATOMIC_RELAXED) == stopAt)
    _exit(kStoppedStatus);
}

template <typename F>
F Real(const char* name) {
  return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

bool IsFile(int fd) {
  struct stat st;
  return fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

extern "C" {

ssize_t write(int fd, const void* buf, size_t n) {
  if (IsFile(fd)) Point(kWrite);
  return Real<ssize_t (*)(int, const void*, size_t)>("write")(fd, buf, n);
}

int rename(const char* from, const char* to) noexcept {
  Point(kRename);
  return Real<int (*)(const char*, const char*)>("rename")(from, to);
}

int link(const char* from, const char* to) noexcept {
  Point(kLink);
  return Real<int (*)(const char*, const char*)>("link")(from, to);
}

int unlink(const char* path) noexcept {
  Point(kUnlink);
  return Real<int (*)(const char*)>("unlink")(path);
}

int truncate(const char* path, off_t length) noexcept {
  Point(kTruncate);
  return Real<int (*)(const char*, off_t)>("truncate")(path, length);
}

int ftruncate(int fd, off_t length) noexcept {
  Point(kFtruncate);
  return Real<int (*)(int, off_t)>("ftruncate")(fd, length);
}

// A killed program loses nothing a flush would keep, so the flushes are
// points but need not reach the disk (which keeps the test quick).
int fsync(int) {
  Point(kFsync);
  return 0;
}

}  // extern "C"

namespace kz {
namespace {

// Runs `body` in a child that ends at point `at`; true when it got there.
bool StoppedAt(int at, const std::function<void()>& body) {
  int status = WaitChild(StartChild([&] {
    stopAt = at;
    body();
  }));
  EXPECT_TRUE(WIFEXITED(status) &&
              (WEXITSTATUS(status) == 0 || WEXITSTATUS(status) == kStoppedStatus))
      << "status " << status;
  return WIFEXITED(status) && WEXITSTATUS(status) == kStoppedStatus;
}

}  // namespace
}  // namespace kz
