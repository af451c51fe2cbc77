/*
 * Checks that Crew and InParallel call the function once for each part index, and that a Crew
 * stays usable after a part throws.
 */
#include "common/parallel.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <vector>

namespace kz {
namespace {

TEST(Crew, RunsEveryPartOnceInEveryRound) {
  for (size_t size : {1u, 3u, 8u}) {
    // Kept for all the rounds, so state left over from one would show in the next.
    Crew crew(size);
    // Fewer parts than threads, as many, and more, round after round.
    for (size_t parts : {0u, 1u, 2u, 3u, 8u, 20u, 1u, 50u}) {
      // One counter per part: a skipped part shows as 0 and a repeated one as 2, which a total
      // could hide.
      std::vector<std::atomic<int>> ran(parts);
      crew.Run(parts, [&](size_t i) { ++ran[i]; });
      for (size_t i = 0; i < parts; ++i) EXPECT_EQ(ran[i], 1) << size << " " << parts << " " << i;
    }
  }
}

TEST(Crew, AFailedPartIsThrownOnceAllHaveEnded) {
  Crew crew(4);
  std::atomic<int> ended = 0;
  EXPECT_THROW(crew.Run(10,
                        [&](size_t i) {
                          // Counted before the throw, so part 3 is included: 10, not 9.
                          ++ended;
                          if (i == 3) throw std::runtime_error("part 3");
                        }),
               std::runtime_error);
  EXPECT_EQ(ended, 10);
  // The crew goes on working after it.
  crew.Run(5, [&](size_t) { ++ended; });
  EXPECT_EQ(ended, 15);
}

TEST(InParallel, RunsEveryPartOnce) {
  std::vector<std::atomic<int>> ran(12);
  InParallel(12, [&](size_t i) { ++ran[i]; });
  for (auto& r : ran) EXPECT_EQ(r, 1);
}

}  // namespace
}  // namespace kz
