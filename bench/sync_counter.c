/* Preloaded into a program the bench runs (LD_PRELOAD): counts the syncs of
 * every kind the program makes (and apart, the writing it only starts),
 * the bytes it writes to regular files and its writes to anything else.
 * The counts live in the file named by KZ_COUNT_FILE, mapped shared, so
 * they survive however the program ends and add up over its children. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <stdint.h>
#include <stdlib.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

/* The order of the counts in the file: one 64-bit number each. */
enum {
  kFsync,
  kFdatasync,
  kSyncFileRange,
  kMsync,
  kSync,
  kSyncfs,
  kWrites,
  kBytes,
  kOtherWrites,
  kStarted, /* sync_file_range that only starts the writing: no wait */
  kCounts
};

static uint64_t* counts;

__attribute__((constructor)) static void MapCounts(void) {
  const char* path = getenv("KZ_COUNT_FILE");
  if (!path) return;
  int fd = open(path, O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return;
  if (ftruncate(fd, 4096) == 0) {
    void* p = mmap(NULL, 4096, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (p != MAP_FAILED) counts = p;
  }
  close(fd);
}

static void Count(int which, uint64_t n) {
  if (counts) __atomic_add_fetch(&counts[which], n, __ATOMIC_RELAXED);
}

static void* Next(const char* name) { return dlsym(RTLD_NEXT, name); }

static int IsRegular(int fd) {
  struct stat st;
  return fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
}

/* Writes to regular files (count and bytes), and to anything else (the
 * caller's socket, a terminal). */
static void Wrote(int fd, ssize_t n) {
  if (n <= 0) return;
  if (IsRegular(fd)) {
    Count(kWrites, 1);
    Count(kBytes, (uint64_t)n);
  } else if (fd > 2 || !isatty(fd)) {
    Count(kOtherWrites, 1);
  }
}

int fsync(int fd) {
  Count(kFsync, 1);
  return ((int (*)(int))Next("fsync"))(fd);
}

int fdatasync(int fd) {
  Count(kFdatasync, 1);
  return ((int (*)(int))Next("fdatasync"))(fd);
}

int sync_file_range(int fd, off_t offset, off_t nbytes, unsigned int flags) {
  Count(flags == SYNC_FILE_RANGE_WRITE ? kStarted : kSyncFileRange, 1);
  return ((int (*)(int, off_t, off_t, unsigned int))Next("sync_file_range"))(fd, offset, nbytes,
                                                                             flags);
}

int msync(void* addr, size_t length, int flags) {
  Count(kMsync, 1);
  return ((int (*)(void*, size_t, int))Next("msync"))(addr, length, flags);
}

void sync(void) {
  Count(kSync, 1);
  ((void (*)(void))Next("sync"))();
}

int syncfs(int fd) {
  Count(kSyncfs, 1);
  return ((int (*)(int))Next("syncfs"))(fd);
}

ssize_t write(int fd, const void* buf, size_t n) {
  ssize_t r = ((ssize_t(*)(int, const void*, size_t))Next("write"))(fd, buf, n);
  Wrote(fd, r);
  return r;
}

ssize_t pwrite(int fd, const void* buf, size_t n, off_t at) {
  ssize_t r = ((ssize_t(*)(int, const void*, size_t, off_t))Next("pwrite"))(fd, buf, n, at);
  Wrote(fd, r);
  return r;
}

ssize_t pwrite64(int fd, const void* buf, size_t n, off_t at) {
  ssize_t r = ((ssize_t(*)(int, const void*, size_t, off_t))Next("pwrite64"))(fd, buf, n, at);
  Wrote(fd, r);
  return r;
}

ssize_t send(int fd, const void* buf, size_t n, int flags) {
  ssize_t r = ((ssize_t(*)(int, const void*, size_t, int))Next("send"))(fd, buf, n, flags);
  Wrote(fd, r);
  return r;
}

ssize_t sendto(int fd, const void* buf, size_t n, int flags, const struct sockaddr* to,
               socklen_t size) {
  ssize_t r = ((ssize_t(*)(int, const void*, size_t, int, const struct sockaddr*, socklen_t))Next(
      "sendto"))(fd, buf, n, flags, to, size);
  Wrote(fd, r);
  return r;
}

ssize_t writev(int fd, const struct iovec* iov, int count) {
  ssize_t r = ((ssize_t(*)(int, const struct iovec*, int))Next("writev"))(fd, iov, count);
  Wrote(fd, r);
  return r;
}
