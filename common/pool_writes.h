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
  std::string name;   // the file, in the pool directory
  std::string bytes;  // empty for kDelete
  // For kReplace: a pool file that holds exactly `bytes` when this change
  // is made, so that the change may give that file a second name instead
  // of writing the bytes again.
  std::string sameAs = {};
};

// The changes without those to a file that a later change deletes: the
// end is the same, and work files of one step never reach the disk.
std::vector<PoolWrite> WithoutDeadWrites(std::vector<PoolWrite> writes);

// Makes the changes in `all` (WithoutDeadWrites) in order under the pool's
// lock: every one of them or, when one fails (RunTimeError), none, the files
// put back. Taken by value: a caller done with the changes moves them in.
void ApplyPoolWrites(std::vector<PoolWrite> all);

}  // namespace kz
