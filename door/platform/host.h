// The platform of one call: clock, sleeping wait, the caller's line, the
// sysop's keyboard and terminal, and the shell. The real one is PosixHost;
// tests use FakeHost.
#pragma once

#include <memory>

#include "common/calendar.h"
#include "door/platform/line.h"

namespace kz {

class LocalScreen;

// A key of the sysop's keyboard: plain characters are their byte values
// (Esc is 27), the special keys lie above 255.
enum class Key : int {
  None = -1,
  Esc = 27,
  F7 = 0x107,
  F8 = 0x108,
  F10 = 0x10A,
  Up = 0x110,
  Down = 0x111,
  AltD = 0x112,
  Other = 0x1FF,  // any other extended key
};

// The key of a plain character.
inline Key CharKey(unsigned char c) { return static_cast<Key>(c); }
// True for a plain character key (Esc included).
inline bool IsCharKey(Key k) { return static_cast<int>(k) >= 0 && static_cast<int>(k) < 256; }

// What a call needs of its platform.
struct Host {
  virtual ~Host() = default;

  // The local wall-clock time now: for what is shown or stored as a date or
  // a time of day (never for how long something lasts).
  virtual DateTime Now() = 0;
  // Seconds on the monotonic clock, from any origin: every duration and
  // deadline is measured on it, so that no change of the wall clock (summer
  // time, a manual or network correction) moves one.
  virtual double Seconds() = 0;
  // Sleeps up to `seconds`, waking early for a sysop key, an end signal, a
  // change of the line's carrier, or (when forInput) a byte from the caller.
  virtual void Wait(double seconds, Line& line, bool forInput) = 0;
  // The next key of the sysop's keyboard, Key::None when none is waiting.
  virtual Key ReadKey() = 0;
  // True when the sysop watches on a terminal of their own.
  virtual bool HasSysopTerminal() const = 0;
  // Told after each send to the caller (the first one ends the start-up).
  virtual void SentToCaller() {}
  // Brings the sysop's terminal up to date with the screen.
  virtual void Show(const LocalScreen& screen) = 0;
  // Sounds the local bell.
  virtual void Bell() = 0;
  // Runs the sysop's shell with the terminal in its normal mode; returns
  // false when no shell could be started.
  virtual bool RunShell() = 0;
  // True once SIGHUP or SIGTERM asked the door to end.
  virtual bool EndRequested() = 0;
  // A line of the requested kind (not yet opened).
  virtual std::unique_ptr<Line> MakeLine(const LineRequest& request) = 0;
  // The terminal the door runs on is the sysop's screen from now on: the
  // call's own rules say it is not the caller's line (configuration line 1
  // a number). A line opened later on that very terminal takes it back.
  virtual void TakeTerminal() = 0;
  // Puts the sysop's terminal back as it was found; harmless when repeated.
  virtual void Restore() = 0;
  // The factor every pause is multiplied by (end-to-end tests shorten the
  // pauses of a real run).
  virtual double PauseScale() const { return 1; }
};

}  // namespace kz
