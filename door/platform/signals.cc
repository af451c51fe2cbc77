#include "door/platform/signals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

#include "common/signal_guard.h"

namespace kz {

namespace {

std::atomic<bool> endSignalled{false};
int wakeRead = -1, wakeWrite = -1;

// The sysop's terminal and a terminal on standard input, at most.
struct RawTerminal {
  volatile sig_atomic_t fd = -1;
  termios found;
};
RawTerminal rawTerminals[2];

void OnFatalSignal(int sig) {
  for (RawTerminal& t : rawTerminals)
    if (t.fd >= 0) tcsetattr(t.fd, TCSANOW, &t.found);
  signal(sig, SIG_DFL);
  raise(sig);
}

void OnEndSignal(int) {
  int saved = errno;
  endSignalled = true;
  NoteEndSignal();  // the pool lock's wait gives up too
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
  if (pipe2(fds, O_NONBLOCK | O_CLOEXEC) == 0) {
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
  // Past a file-size limit a write fails (EFBIG) and is reported like a
  // full disk, instead of killing the door without a word.
  signal(SIGXFSZ, SIG_IGN);
  for (int sig : {SIGINT, SIGQUIT, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT})
    signal(sig, OnFatalSignal);
}

void RememberTerminal(int fd, const termios& found) {
  for (RawTerminal& t : rawTerminals) {
    if (t.fd == fd || t.fd < 0) {
      t.fd = -1;
      t.found = found;
      t.fd = fd;
      return;
    }
  }
}

void ForgetTerminal(int fd) {
  for (RawTerminal& t : rawTerminals)
    if (t.fd == fd) t.fd = -1;
}

bool EndSignalled() { return endSignalled; }

void RequestEnd() { OnEndSignal(0); }

int EndSignalFd() { return wakeRead; }

}  // namespace kz
