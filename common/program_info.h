// What every program of the pool says to --help and --version.
#pragma once

#include <string_view>

namespace kz {

// The version of all the pool's programs; the door's screens show it too.
inline constexpr char kProgramVersion[] = "1.80";

// When the command line is exactly --help or exactly --version, writes
// `help` or "NAME VERSION" on standard output and returns true; any other
// command line is left to the program (false).
bool ShowProgramInfo(int argc, const char* const* argv, std::string_view name,
                     std::string_view help);

// Writes "NAME: ERROR" and then `usage` on standard error: a command line
// the program refuses.
void ShowUsageError(std::string_view name, std::string_view error, std::string_view usage);

}  // namespace kz
