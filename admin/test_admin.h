// Tests only: kz-pool run in-process in a test pool directory, and the
// pool's configuration for it.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "admin/pool_command.h"
#include "common/test_dir.h"

namespace kz {

// What one run of kz-pool said and returned.
struct PoolRun {
  int status = 0;
  std::string out, err;
};

// The moment the tests' runs take place (a Wednesday evening).
inline constexpr DateTime kRunTime{2024, 10, 2, 21, 30, 15};

// kz-pool with `args` in the current directory; it waits a fifth of a
// second at most for another program's lock.
inline PoolRun KzPool(const std::vector<std::string>& args, unsigned seed = 1) {
  std::ostringstream out, err;
  PoolRun run;
  run.status = RunPoolCommand(args, kRunTime, seed, out, err, 0.2);
  run.out = out.str();
  run.err = err.str();
  return run;
}

// POOL.CFG: sysop Fred C Smith, start week `startWeek`, door open from
// Tuesday, locked from Sunday 5PM, the computer playing when `computer`.
inline void WritePoolConfig(const TestDir& dir, bool computer, int startWeek = 1) {
  const std::string lines[13] = {"FOSSIL",
                                 "DOOR.SYS",
                                 "Fred C Smith",
                                 "The Den",
                                 "B.TXT",
                                 "B.ANS",
                                 std::to_string(startWeek),
                                 "17",
                                 "TRUST",
                                 "TUESDAY",
                                 "SUNDAY",
                                 computer ? "YES" : "NO",
                                 "COMMENT"};
  std::string s;
  for (const auto& l : lines) s += l + "\r\n";
  dir.Write("POOL.CFG", s);
}

}  // namespace kz
