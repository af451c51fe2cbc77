/*
 * Answers --help or --version on standard output and tells the caller whether it did, or reports a
 * refused command line on standard error.
 */
#include "common/program_info.h"

#include <cstdio>
#include <cstring>

namespace kz {

bool ShowProgramInfo(int argc, const char* const* argv, std::string_view name,
                     std::string_view help) {
  // argc counts the program's name too, so `--help x` gives 3 and falls to the caller.
  if (argc != 2) return false;
  if (std::strcmp(argv[1], "--help") == 0) {
    std::fwrite(help.data(), 1, help.size(), stdout);
  } else if (std::strcmp(argv[1], "--version") == 0) {
    std::printf("%.*s %s\n", static_cast<int>(name.size()), name.data(), kProgramVersion);
  } else {
    return false;
  }
  std::fflush(stdout);
  return true;
}

void ShowUsageError(std::string_view name, std::string_view error, std::string_view usage) {
  std::fprintf(stderr, "%.*s: %.*s\n%.*s", static_cast<int>(name.size()), name.data(),
               static_cast<int>(error.size()), error.data(), static_cast<int>(usage.size()),
               usage.data());
  std::fflush(stderr);
}

}  // namespace kz
