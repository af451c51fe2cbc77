// The changes an update makes to the pool files, held as data so that they
// can be worked out first and then made in one step.
#pragma once

#include <string>
#include <vector>

namespace kz {

// One change to one pool file.
struct PoolWrite {
  enum Kind { kAppend, kReplace, kDelete };
  Kind kind;
  std::string name;
  std::string bytes;  // empty for kDelete
};

// Makes the changes in order under the pool's lock, all of them or, when
// one fails (RunTimeError), none: the files are put back as they were.
void ApplyPoolWrites(const std::vector<PoolWrite>& writes);

}  // namespace kz
