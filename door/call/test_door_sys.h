// Tests only: the bytes of a DOOR.SYS as a board writes it for one caller.
#pragma once

#include <string>

namespace kz {

// A 52-line DOOR.SYS for `caller` on COM1 at 38400 with `minutes` left,
// graphics mode `mode` and hardware flow control; the unused lines hold "x".
inline std::string DoorSysBytes(const std::string& caller, int minutes = 60,
                                const std::string& mode = "GR") {
  std::string s;
  for (int n = 1; n <= 52; ++n) {
    std::string v = "x";
    if (n == 1) v = "COM1:";
    if (n == 5) v = "38400";
    if (n == 10) v = caller;
    if (n == 19) v = std::to_string(minutes);
    if (n == 20) v = mode;
    if (n == 39) v = "Y";
    s += v + "\r\n";
  }
  return s;
}

}  // namespace kz
