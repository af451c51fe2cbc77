// Tests only: leaving the pool as a program killed in the middle of a
// journalled update leaves it.
#pragma once

#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "common/journal.h"
#include "common/pool_lock.h"
#include "common/test_process.h"

namespace kz {

// A child takes the pool's lock, journals `files`, runs `writes` and ends
// at once, as if killed: the journal and the copies stay behind.
inline void LeaveHalfDoneUpdate(const std::vector<std::string>& files,
                                const std::function<void()>& writes) {
  WaitChild(StartChild([&] {
    PoolLock lock;
    PoolJournal journal(files);
    writes();
    _exit(0);
  }));
}

}  // namespace kz
