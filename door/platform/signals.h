// SIGHUP and SIGTERM end a call like a loss of carrier; SIGPIPE never
// kills the door (a failed send is a lost carrier).
#pragma once

#include <termios.h>

namespace kz {

// Installs the handlers; harmless when repeated.
void InstallEndSignals();

// True once SIGHUP or SIGTERM arrived (or RequestEnd was called).
bool EndSignalled();

// Ends the call as an end signal would, waking the wait in progress.
void RequestEnd();

// A descriptor that becomes readable when an end signal arrives, for a
// sleeping wait to poll (-1 before InstallEndSignals).
int EndSignalFd();

// A terminal the door put in raw mode, with the settings it found: a signal
// that kills the door (SIGINT, SIGQUIT, a crash) still puts them back.
void RememberTerminal(int fd, const termios& found);
// The terminal has been restored (or closed) by the door itself.
void ForgetTerminal(int fd);

}  // namespace kz
