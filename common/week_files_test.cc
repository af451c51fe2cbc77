/*
 * Checks the picks file names of a one-digit week, a two-digit week and week 0.
 */
#include "common/week_files.h"

#include <gtest/gtest.h>

namespace kz {
namespace {

TEST(WeekFiles, PicksFileNamesHaveNoBlanks) {
  EXPECT_EQ(PicksFileName(5), "WEEK5.DAT");
  EXPECT_EQ(PicksFileName(12), "WEEK12.DAT");
  EXPECT_EQ(PicksFileName(0), "WEEK0.DAT");
}

}  // namespace
}  // namespace kz
