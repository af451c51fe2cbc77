// A warning or refusal of start-up as a value, and the one presenter that
// shows it as the door always has.
#pragma once

#include <string>
#include <vector>

namespace kz {

struct Door;

// What start-up has to tell the sysop about a setting or a drop file.
struct StartUpWarning {
  int bells = 0;                   // rung on the sysop's terminal first
  std::vector<std::string> lines;  // on the cleared sysop's screen, a line each; none: only logged
  std::string logged;              // the error log's note; empty: none
  double pauseSeconds = 0;         // the wait that lets the sysop read it
};

// Shows `warning`: the sysop's screen cleared, the bells, the lines, the
// note in the error log (if any), then its pause; a warning of no lines is
// only noted in the log. Takes the call for the pause, which serves the
// sysop's keys and watches the carrier.
void ShowStartUpWarning(Door& d, const StartUpWarning& warning);

}  // namespace kz
