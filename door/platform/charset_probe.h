// Asking a caller's terminal whether it takes UTF-8, before the first screen.
#pragma once

#include <string>
#include <vector>

#include "common/charset.h"
#include "door/platform/host.h"

namespace kz {

// The longest the probe waits for the terminal's answers.
inline constexpr double kProbeSeconds = 1.0;

// What the probe found.
struct ProbeResult {
  Charset charset = Charset::kCp437;  // kUtf8 or kCp437
  std::string typed;                  // bytes the caller sent meanwhile that were no answer
  std::vector<Key> keys;              // the sysop's keys read meanwhile, in order
};

// Asks the terminal on `line` where its cursor is before and after one
// two-byte UTF-8 character: one column further means it takes UTF-8, two
// (or no answer within kProbeSeconds on `host`'s steady clock) code page 437. The
// character is rubbed out and the cursor put back where it was.
ProbeResult ProbeCharset(Host& host, Line& line);

}  // namespace kz
