// Start-up's reading of the configuration file: its settings and line 1
// as values, touching nothing.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/config.h"
#include "common/errors.h"
#include "door/call/call_setup.h"
#include "door/call/startup_warning.h"

namespace kz {

// The configuration as start-up reads it: the settings (none when the file
// is too short), line 1's setting, the refusal of a bad line 1 to show and
// end with, and the fault that ends the call (RunTimeError 62 for a short
// file, 6 for a line 1 too large for an IRQ).
struct ConfigReading {
  std::optional<Config> config;
  LineOne lineOne;
  std::optional<StartUpWarning> refusal;
  std::optional<RunTimeError> fault;
};

// Reads the configuration `lines` of the file at `path`.
ConfigReading ReadCallConfig(const std::string& path, const std::vector<std::string>& lines);

// True when the configuration `lines` make the door's terminal the sysop's
// (it then shows what start-up has to say): line 1 other than FOSSIL, and
// line 2 naming no DOOR32.SYS (which may hand over standard input and
// output).
bool TakesTerminal(const std::vector<std::string>& lines);

}  // namespace kz
