// A warning or refusal of start-up as a value, and the one presenter that
// shows it as the door always has.
#pragma once

#include <string>
#include <vector>

namespace kz {

class CallClock;
class CallGuards;
class LocalScreen;
struct Host;

// What start-up has to tell the sysop about a setting or a drop file.
struct StartUpWarning {
  int bells = 0;                   // rung on the sysop's terminal first
  std::vector<std::string> lines;  // on the cleared sysop's screen, a line each; none: only logged
  std::string logged;              // the error log's note; empty: none
  double pauseSeconds = 0;         // the wait that lets the sysop read it
};

// Shows `warning`: the sysop's `screen` cleared, the bells on `host`, the
// lines, the note in the error log dated on `clock` (if any), then its
// pause, which `guards` wait (serving the sysop's keys, watching the
// carrier); a warning of no lines is only noted in the log.
void ShowStartUpWarning(LocalScreen& screen, Host& host, const CallClock& clock, CallGuards& guards,
                        const StartUpWarning& warning);

}  // namespace kz
