/*
 * Turns SIGHUP and SIGTERM into a flag that running code can test and a byte in a pipe that wakes
 * a poll, so a sleeping wait notices the signal too.
 */
#include "door/call/signals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

namespace kz {

namespace {

std::atomic<bool> endSignalled{false};
int wakeRead = -1, wakeWrite = -1;

void OnEndSignal(int) {
  int saved = errno;
  endSignalled = true;
  if (wakeWrite >= 0) {
    char c = 1;
    (void)!write(wakeWrite, &c, 1);
  }
  errno = saved;
}

}  // namespace

void InstallEndSignals() {
  if (wakeRead >= 0) return;
  int fds[2];
  if (pipe(fds) == 0) {
    for (int fd : fds) {
      // Non-blocking, so a handler that meets a full pipe drops its byte instead of hanging; the
      // flag is already set.
      fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
      fcntl(fd, F_SETFD, FD_CLOEXEC);
    }
    wakeRead = fds[0];
    wakeWrite = fds[1];
  }
  struct sigaction sa {};
  sa.sa_handler = OnEndSignal;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = 0;  // no restart: a blocked send gives up at once
  sigaction(SIGHUP, &sa, nullptr);
  sigaction(SIGTERM, &sa, nullptr);
  signal(SIGPIPE, SIG_IGN);
}

bool EndSignalled() { return endSignalled; }

int EndSignalFd() { return wakeRead; }

}  // namespace kz
