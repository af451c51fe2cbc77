// Tests only: running a piece of a test in a child process, so that tests
// can kill it at any instant or let several processes race.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <exception>
#include <functional>

namespace kz {

// Forks; the child runs `body` and ends with status 0, or 1 when `body`
// throws. Returns the child's pid to the parent.
inline pid_t StartChild(const std::function<void()>& body) {
  fflush(nullptr);
  pid_t pid = fork();
  if (pid == 0) {
    int status = 0;
    try {
      body();
    } catch (const std::exception& e) {
      fprintf(stderr, "child: %s\n", e.what());
      status = 1;
    } catch (...) {
      status = 1;
    }
    _exit(status);
  }
  return pid;
}

// Waits for the child and returns its wait status.
inline int WaitChild(pid_t pid) {
  int status = 0;
  while (waitpid(pid, &status, 0) < 0)
    if (errno != EINTR) return -1;
  return status;
}

// True when the wait status is a normal exit with status 0.
inline bool ExitedCleanly(int status) { return WIFEXITED(status) && WEXITSTATUS(status) == 0; }

}  // namespace kz
