#include "common/score_rows.h"

#include <gtest/gtest.h>

namespace kz {
namespace {

TEST(StandingsRow, NamesAndScoresInFixedColumns) {
  // 4 + "JOHN SMITH" and 12 blanks + "    12" + 12 + "MARY JONES" and 12
  // blanks + "   50 ": 72 columns.
  EXPECT_EQ(StandingsRow({"JOHN SMITH", " 12"}, {"MARY JONES", " 50"}),
            "    JOHN SMITH" + std::string(12, ' ') + "    12" + std::string(12, ' ') +
                "MARY JONES" + std::string(12, ' ') + "   50 ");
  // A 30-character name is cut at 22; " 100" after the blanks is cut at 6.
  EXPECT_EQ(StandingsRow({"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123", " 100"}, {}),
            "    ABCDEFGHIJKLMNOPQRSTUV"
            "    10" +
                std::string(12 + 22 + 6, ' '));
}

TEST(PeriodWinsRow, NameAndCountInFixedColumns) {
  EXPECT_EQ(PeriodWinsRow({"BOB", " 3"}),
            std::string(20, ' ') + "BOB" + std::string(22, ' ') + std::string(8, ' ') + " 3    ");
  EXPECT_EQ(PeriodWinsRow({}), std::string(59, ' '));
}

}  // namespace
}  // namespace kz
