// kz-pool new-season's default folder name: the year of the season's first
// update, read from the log header's fixed place.
#include "admin/new_season.h"

#include <gtest/gtest.h>

#include "common/test_dir.h"

namespace kz {
namespace {

TEST(SeasonYear, TheFirstHeadersDateWhateverTheNameHolds) {
  const DateTime today{2027, 1, 4, 12, 0, 0};
  struct Case {
    const char* log;
    const char* year;
  } cases[] = {
      {"Ron on Air Updating Zuzu on 09-10-2024 20:05:09  *WEEK*= 1\r\n", "2024"},
      {"on on on Updating Zuzu on 09-10-2023 20:05:09  *WEEK*= 1\r\n", "2023"},
      {"PAT Updating Zuzu on 09-10-2022 20:05:09  *WEEK*= 1\r\n"
       "PAT Updating Zuzu on 09-17-2025 20:05:09  *WEEK*= 2\r\n",
       "2022"},                                                             // the first block's
      {"PAT Updating Zuzu on 09-10-20x2 20:05:09  *WEEK*= 1\r\n", "2027"},  // no date there
      {"PAT on 09-10-2021  *WEEK*= 1\r\n", "2027"},                         // no header's shape
      {"", "2027"},
  };
  for (const Case& c : cases) {
    TestDir dir;
    dir.Write("KZ-ZUZU.LOG", c.log);
    EXPECT_EQ(SeasonYear(today), c.year) << c.log;
  }
}

}  // namespace
}  // namespace kz
