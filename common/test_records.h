// Tests only: pool records written out by hand, so that a test's expected
// bytes never come from the writer it checks.
#pragma once

#include <string>
#include <vector>

#include "common/records.h"

namespace kz {

// Each pair as "name","text" and CR LF, in order.
inline std::string Records(const std::vector<Pair>& pairs) {
  std::string s;
  for (const auto& p : pairs) s += "\"" + p.name + "\",\"" + p.text + "\"\r\n";
  return s;
}

}  // namespace kz
