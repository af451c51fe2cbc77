// SIGHUP and SIGTERM end a call like a loss of carrier; SIGPIPE never
// kills the door (a failed send is a lost carrier).
#pragma once

namespace kz {

// Installs the handlers; harmless when repeated.
void InstallEndSignals();

// True once SIGHUP or SIGTERM arrived.
bool EndSignalled();

// A descriptor that becomes readable when an end signal arrives, for a
// sleeping wait to poll (-1 before InstallEndSignals).
int EndSignalFd();

}  // namespace kz
