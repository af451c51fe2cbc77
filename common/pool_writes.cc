#include "common/pool_writes.h"

#include <algorithm>

#include "common/files.h"
#include "common/journal.h"
#include "common/pool_lock.h"

namespace kz {

std::vector<PoolWrite> WithoutDeadWrites(const std::vector<PoolWrite>& writes) {
  std::vector<PoolWrite> kept;
  for (size_t i = 0; i < writes.size(); ++i) {
    bool deletedLater = writes[i].kind != PoolWrite::kDelete &&
                        std::any_of(writes.begin() + i + 1, writes.end(), [&](const PoolWrite& w) {
                          return w.kind == PoolWrite::kDelete && w.name == writes[i].name;
                        });
    if (!deletedLater) kept.push_back(writes[i]);
  }
  return kept;
}

void ApplyPoolWrites(const std::vector<PoolWrite>& all) {
  std::vector<PoolWrite> writes = WithoutDeadWrites(all);
  PoolLock lock;
  std::vector<std::string> names;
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
