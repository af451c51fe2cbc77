/*
 * Checks the address reader and writer with two tables: texts that must parse, each with the value
 * expected and the text written back, and texts that must give nullopt.
 */
#include "league/ftn_address.h"

#include <gtest/gtest.h>

namespace kz {
namespace {

// A written ".0" reads as the node itself, so "2:5020/100.0" comes back without it.
TEST(FtnAddress, ReadsNodesAndPointsAndWritesThemBack) {
  struct Case {
    const char* text;
    FtnAddress address;
    const char* written;
  } cases[] = {
      {"2:5020/100", {2, 5020, 100, 0}, "2:5020/100"},
      {"1:1/0", {1, 1, 0, 0}, "1:1/0"},
      {"2:5020/100.7", {2, 5020, 100, 7}, "2:5020/100.7"},
      {"2:5020/100.0", {2, 5020, 100, 0}, "2:5020/100"},
      {"4095:65535/65535.65535", {4095, 65535, 65535, 65535}, "4095:65535/65535.65535"},
  };
  for (const auto& c : cases) {
    auto a = ParseFtnAddress(c.text);
    ASSERT_TRUE(a) << c.text;
    EXPECT_EQ(*a, c.address) << c.text;
    EXPECT_EQ(AddressText(*a), c.written) << c.text;
  }
}

// Limits are tried just past their ends, such as zone 0 and 4096. "2:1/0000001" is refused
// although its value is in range.
TEST(FtnAddress, RefusesWhatNoFlowFileCouldName) {
  for (const char* text : {"", "2", "2:5020", "2:5020/", "0:1/1", "4096:1/1", "2:65536/1",
                           "2:1/65536", "2:1/1.", "2:1/1.65536", " 2:1/1", "2:1/1 ", "2:-1/1",
                           "2:1/1@fidonet", "2:1/1.2.3", "a:b/c", "2:1/0000001"})
    EXPECT_FALSE(ParseFtnAddress(text)) << '"' << text << '"';
}

}  // namespace
}  // namespace kz
