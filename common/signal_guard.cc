#include "common/signal_guard.h"

#include <pthread.h>

namespace kz {

namespace {
volatile sig_atomic_t endSignal = 0;
}  // namespace

void NoteEndSignal() { endSignal = 1; }

bool EndSignalNoted() { return endSignal != 0; }

DeferSignals::DeferSignals() {
  sigset_t ending;
  sigemptyset(&ending);
  sigaddset(&ending, SIGHUP);
  sigaddset(&ending, SIGTERM);
  sigaddset(&ending, SIGINT);
  pthread_sigmask(SIG_BLOCK, &ending, &old_);
}

// Restoring the mask as it was delivers what is pending, unless an outer
// guard still blocks it.
DeferSignals::~DeferSignals() { pthread_sigmask(SIG_SETMASK, &old_, nullptr); }

}  // namespace kz
