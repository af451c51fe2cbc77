// Holding off the signals that end a program (SIGHUP, SIGTERM, SIGINT)
// while pool files are being rewritten, so that an update finishes whole
// before the program's own handler (or the default action) ends it.
#pragma once

#include <signal.h>

namespace kz {

// Blocks SIGHUP, SIGTERM and SIGINT from construction to destruction; a
// signal that arrives meanwhile stays pending and is delivered, to
// whatever handler is installed, when the guard goes. Guards nest.
class DeferSignals {
 public:
  DeferSignals();
  ~DeferSignals();
  DeferSignals(const DeferSignals&) = delete;
  DeferSignals& operator=(const DeferSignals&) = delete;

 private:
  sigset_t old_;
};

// Notes that an ending signal (SIGHUP, SIGTERM) asked the program to end;
// safe to call in a signal handler.
void NoteEndSignal();

// True once NoteEndSignal was called: the pool library's waits give up.
bool EndSignalNoted();

}  // namespace kz
