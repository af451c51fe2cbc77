/*
 * Takes the pool lock, journals the files named in the list, then applies the writes in list order
 * and commits.
 */
#include "door/zuzu/pool_writes.h"

#include <algorithm>

#include "common/files.h"
#include "common/journal.h"
#include "common/pool_lock.h"

namespace kz {

void ApplyPoolWrites(const std::vector<PoolWrite>& writes) {
  // Declared before the journal, so the lock outlives it even when a write throws.
  PoolLock lock;
  std::vector<std::string> names;
  // Two writes may share a file; its name is listed once.
  for (const PoolWrite& w : writes)
    if (std::find(names.begin(), names.end(), w.name) == names.end()) names.push_back(w.name);
  // Until Commit, a failed write puts every file back as it was.
  PoolJournal journal(names);
  for (const PoolWrite& w : writes) {
    switch (w.kind) {
      case PoolWrite::kAppend: AppendFile(w.name, w.bytes); break;
      case PoolWrite::kReplace: WriteFileAtomic(w.name, w.bytes); break;
      case PoolWrite::kDelete: DeleteFile(w.name); break;
    }
  }
  journal.Commit();
}

}  // namespace kz
