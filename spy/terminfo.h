// The key sequences a terminal sends, read from its compiled terminfo
// entry (no curses library needed for five strings).
#pragma once

#include <string>
#include <string_view>

namespace kz {

// The sequences of the keys the sysop uses; empty when the entry has none.
struct TermKeys {
  std::string f7, f8, f10, up, down;
};

// Reads the keys of a compiled entry; false when it is not one.
bool ParseTermKeys(std::string_view entry, TermKeys& keys);

// Finds the entry of terminal `term` in $TERMINFO, ~/.terminfo and the
// system's directories and reads its keys; false when there is none.
bool ReadTermKeys(const std::string& term, TermKeys& keys);

}  // namespace kz
