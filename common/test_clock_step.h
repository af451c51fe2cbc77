// Tests only: a real program run with its wall clock in the test's hands
// (libfaketime, its time read from a file on every call, the steady clock
// left alone), so that a test can step the clock while the program waits.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "common/calendar.h"
#include "common/test_process.h"

namespace kz {

// libfaketime's library, or "" where it is not installed.
inline std::string FakeTimeLibrary() {
  for (const char* lib : {"/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1",
                          "/usr/lib/aarch64-linux-gnu/faketime/libfaketime.so.1",
                          "/usr/lib/faketime/libfaketime.so.1"}) {
    struct stat st;
    if (stat(lib, &st) == 0) return lib;
  }
  return "";
}

// The start of a shell command (`env` and its settings) that runs the
// program after it on the faked clock `setting`, in libfaketime's own form ("@2024-09-11 12:00:00"
// starts the clock there, "+0 x10" runs it ten times as fast); "" where libfaketime is not
// installed. The library is preloaded directly rather than through the faketime wrapper: the
// wrapper keeps a named semaphore per process id, and one left behind by a wrapper that was killed
// makes a later wrapper with the same id refuse to start.
inline std::string FakeTimeCommand(const std::string& setting) {
  std::string library = FakeTimeLibrary();
  if (library.empty()) return "";
  return "env LD_PRELOAD=" + library + " FAKETIME='" + setting + "' ";
}

class SteppedClock {
 public:
  // The clock shows `start` ("2026-11-01 05:59:59", UTC) until stepped.
  explicit SteppedClock(const std::string& start)
      : file_("/tmp/kz-clock-XXXXXX"), library_(FakeTimeLibrary()) {
    int fd = mkstemp(file_.data());
    if (fd >= 0) close(fd);
    Set(start);
  }
  ~SteppedClock() { unlink(file_.c_str()); }
  SteppedClock(const SteppedClock&) = delete;

  // False where libfaketime is not installed (the test is then skipped).
  bool Available() const { return !library_.empty(); }

  // The wall clock shows `when` from now on: a step either way.
  void Set(const std::string& when) const { std::ofstream(file_) << "@" << when << "\n"; }

  // The environment that puts a program started by the shell on this clock.
  std::string Environment() const {
    return "TZ=UTC LD_PRELOAD=" + library_ + " FAKETIME_TIMESTAMP_FILE=" + file_ +
           " FAKETIME_NO_CACHE=1 FAKETIME_DONT_FAKE_MONOTONIC=1 ";
  }

 private:
  std::string file_, library_;
};

// Runs the shell command `command` in a child; after `stepAfter` seconds
// steps `clock` to `to`; returns the seconds the command took on the
// steady clock (a negative figure when it did not exit by itself).
inline double SecondsWithAStep(const std::string& command, const SteppedClock& clock,
                               double stepAfter, const std::string& to) {
  const double start = SteadySeconds();
  pid_t child = StartChild([&] { _exit(system(command.c_str()) == -1 ? 127 : 0); });
  usleep(static_cast<useconds_t>(stepAfter * 1e6));
  clock.Set(to);
  int status = WaitChild(child);
  double took = SteadySeconds() - start;
  return WIFEXITED(status) ? took : -took;
}

}  // namespace kz
