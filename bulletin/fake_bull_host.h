// Tests only: the bulletin generator's outside world in memory, its clock
// standing at 23:10:05 on 12 September 2024.
#pragma once

#include "bulletin/run.h"
#include "common/fake_console_host.h"

namespace kz {

// The fake host with the bulletin tests' clock.
struct FakeBullHost : FakeConsoleHost {
  FakeBullHost() : FakeConsoleHost({2024, 9, 12, 23, 10, 5}) {}
};

}  // namespace kz
