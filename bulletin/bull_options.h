// KZ-BULL's command line: its options first, then the configuration path.
#pragma once

#include <string>
#include <vector>

namespace kz {

// kz-bull's usage line, as --help and a refused command line show it.
inline constexpr char kBullUsage[] =
    "Usage: kz-bull [--charset=cp437|utf8] [--html=PAGE.HTML] CONFIG-FILE\n";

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

// Takes --charset and --html (each as --opt=VALUE or --opt VALUE) off the
// front of `args`; any other option is refused in `error`.
BullCommandLine ParseBullCommandLine(const std::vector<std::string>& args);

}  // namespace kz
