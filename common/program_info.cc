/*
 * Compares the sole argument with two fixed words and flushes the answer before reporting it
 * handled.
 */
#include "common/program_info.h"

#include <cstdio>
#include <cstring>

namespace kz {

bool ShowProgramInfo(int argc, const char* const* argv, std::string_view name,
                     std::string_view help) {
  if (argc != 2) return false;
  if (std::strcmp(argv[1], "--help") == 0) {
    std::fwrite(help.data(), 1, help.size(), stdout);
  } else if (std::strcmp(argv[1], "--version") == 0) {
    // The precision bounds the read, as a string_view need not end in a zero byte.
    std::printf("%.*s %s\n", static_cast<int>(name.size()), name.data(), kProgramVersion);
  } else {
    return false;
  }
  std::fflush(stdout);
  return true;
}

}  // namespace kz
