#include "door/zuzu/pool_writes.h"

#include "common/files.h"

namespace kz {

void ApplyPoolWrites(const std::vector<PoolWrite>& writes) {
  for (const PoolWrite& w : writes) {
    switch (w.kind) {
      case PoolWrite::kAppend: AppendFile(w.name, w.bytes); break;
      case PoolWrite::kReplace: WriteFileAtomic(w.name, w.bytes); break;
      case PoolWrite::kDelete: DeleteFile(w.name); break;
    }
  }
}

}  // namespace kz
