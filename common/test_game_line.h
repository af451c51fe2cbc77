// Tests only: a game line written out by hand, as the schedule loader
// builds it from a schedule record.
#pragma once

#include <string>

namespace kz {

// The visitor after 15 blanks, filled to 20 columns, " at ", then the home
// team right-aligned in 20 columns.
inline std::string GameLine(std::string visitor, const std::string& home) {
  visitor.resize(20, ' ');
  return std::string(15, ' ') + visitor + " at " + std::string(20 - home.size(), ' ') + home;
}

}  // namespace kz
