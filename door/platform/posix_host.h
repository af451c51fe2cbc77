// The real platform of a call: the wall clock, sleeping waits in poll(),
// the sysop's terminal (raw mode, restored on every way out), the spy
// socket that lets a sysop watch from any terminal, the shell, the end
// signals and the caller's lines of this system.
#pragma once

#include <termios.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "door/platform/host.h"
#include "door/platform/key_decoder.h"
#include "door/platform/spy_server.h"
#include "door/platform/terminal_view.h"

namespace kz {

// The Host of a real call on this system.
class PosixHost : public Host {
 public:
  // localCall: the command line asks for a local call, so the controlling
  // terminal is the sysop's from the start. Otherwise the terminal is
  // taken once the kind of line is known (never in a FOSSIL call, whose
  // terminal is the caller's).
  explicit PosixHost(bool localCall);
  // Restores the terminal and removes the spy socket.
  ~PosixHost() override;
  PosixHost(const PosixHost&) = delete;

  // The Host operations (host.h).
  DateTime Now() override;
  double Seconds() override;
  void Wait(double seconds, Line& line, bool forInput) override;
  Key ReadKey() override;
  bool HasSysopTerminal() const override { return tty_ >= 0 || spy_.IsOpen(); }
  void SentToCaller() override;
  void Show(const LocalScreen& screen) override;
  void Bell() override;
  bool RunShell() override;
  bool EndRequested() override;
  std::unique_ptr<Line> MakeLine(const LineRequest& request) override;
  void TakeTerminal() override { AttachTerminal(); }
  void Restore() override;
  double PauseScale() const override { return pauseScale_; }

 private:
  // Opens the controlling terminal in raw mode as the sysop's screen,
  // unless it is the device named `callerDevice` (a terminal taken before
  // that is given back then).
  void AttachTerminal(const std::string& callerDevice = "");
  // Puts the terminal back in its own mode and stops drawing on it.
  void ReleaseTerminal();
  // Sends bytes to the sysop's terminal; a terminal gone is noted, not fatal.
  void WriteTerminal(const std::string& bytes);
  // Reads what the terminal has (without waiting) into the decoder.
  void DrainTerminal();
  // Opens the spy socket, once.
  void OpenSpySocket();
  // Serves the spies and takes the keys they sent.
  void ServeSpies();

  bool localCall_;
  double pauseScale_ = 1;
  int tty_ = -1;
  bool raw_ = false;
  bool terminalLost_ = false;
  termios saved_{};
  KeyDecoder keys_;
  TerminalView view_;
  bool terminalKnown_ = false;  // keys_ and view_ set up for the terminal
  bool spyTried_ = false;       // OpenSpySocket has run
  SpyServer spy_;
  const LocalScreen* screen_ = nullptr;       // the screen last shown
  std::deque<std::pair<Key, bool>> spyKeys_;  // each with: its spy is still there
  bool lastKeyFromSpy_ = false;
};

// The environment variable that scales the door's pauses (tests only; a
// number from 0 to 1).
inline constexpr const char* kPauseScaleVariable = "KZ_ZUZU_PAUSE_SCALE";

// True when the command line (the arguments joined) asks for a local call:
// empty, or the word LOCAL in any letter case.
bool LocalCommandLine(const std::vector<std::string>& args);

}  // namespace kz
