// KZ-BULL's command line: its options first, then the configuration path.
#pragma once

#include <string>
#include <vector>

namespace kz {

// What a run is asked for beyond the two bulletins.
struct BullOptions {
  std::string charset;   // --charset= as given; empty: code page 437
  std::string htmlPath;  // --html FILE: the standings page too; empty: none
};

// The command line split up.
struct BullCommandLine {
  BullOptions options;
  std::string commandTail;  // the rest, joined by blanks: the configuration path
  std::string error;        // why the options cannot be used; empty when they can
};

// Takes --charset=WORD and --html FILE (or --html=FILE) off the front of `args`.
BullCommandLine ParseBullCommandLine(const std::vector<std::string>& args);

}  // namespace kz
