#include "door/call/config_reading.h"

#include <gtest/gtest.h>

namespace kz {
namespace {

// A configuration of 13 lines with `lineOne` first and `lineTwo` second.
std::vector<std::string> Lines(const std::string& lineOne,
                               const std::string& lineTwo = "DOOR.SYS") {
  // Thirteen lines are just enough: the short-file test drops the last one to get its fault.
  std::vector<std::string> lines = {lineOne,   lineTwo, "Fred C Smith", "The BBS", "B.TXT",
                                    "B.ANS",   "1",     "17",           "TRUST",   "SUNDAY",
                                    "TUESDAY", "NO",    "COMMENT"};
  return lines;
}

TEST(ReadCallConfig, LineOneIsASettingARefusalOrAFault) {
  struct Case {
    const char* line;
    bool fossil;
    int irq;
    const char* refusedBecause;  // empty: not refused
    int fault;                   // 0: none
  } cases[] = {
      {"FOSSIL", true, 0, "", 0},
      {"fossil  ", true, 0, "", 0},
      {"0", false, 0, "", 0},
      {" 5", false, 5, "", 0},
      {"99", true, 0, "", 0},  // the value asks for FOSSIL too
      {"9600", false, 0, "a line speed, not an IRQ number (0 for the standard ports, or FOSSIL)",
       0},
      {"no ", false, 0, "NO is not an IRQ number", 0},
      {"40000", false, 0, "", kOverflow},
  };
  for (const Case& c : cases) {
    ConfigReading r = ReadCallConfig("KZ.CFG", Lines(c.line));
    ASSERT_TRUE(r.config) << c.line;
    // Lines gives this name in mixed case; the reading upper-cases it.
    EXPECT_EQ(r.config->sysopName, "FRED C SMITH") << c.line;
    EXPECT_EQ(r.lineOne.fossil, c.fossil) << c.line;
    EXPECT_EQ(r.lineOne.irq, c.irq) << c.line;
    // An empty reason starts with the terminating null, so the comparison is false and no refusal
    // is expected.
    EXPECT_EQ(r.refusal.has_value(), *c.refusedBecause != '\0') << c.line;
    if (r.refusal) {
      EXPECT_EQ(r.refusal->logged,
                "KZ.CFG line 1 '" + std::string(c.line) + "' refused: " + c.refusedBecause);
      EXPECT_EQ(r.refusal->bells, 3);
      EXPECT_EQ(r.refusal->pauseSeconds, 10);
    }
    EXPECT_EQ(r.fault ? r.fault->code : 0, c.fault) << c.line;
  }
}

TEST(ReadCallConfig, AShortFileHasNoSettingsAndIsAFault) {
  std::vector<std::string> lines = Lines("0");
  lines.pop_back();
  ConfigReading r = ReadCallConfig("KZ.CFG", lines);
  EXPECT_FALSE(r.config);
  EXPECT_FALSE(r.refusal);
  ASSERT_TRUE(r.fault);
  EXPECT_EQ(r.fault->code, kReadPastEnd);
}

TEST(TakesTerminal, OnlyTheDoorsOwnSerialLineTakesIt) {
  EXPECT_TRUE(TakesTerminal(Lines("5")));
  // One line is enough for an answer, though ReadCallConfig would call such a file short.
  EXPECT_TRUE(TakesTerminal({"0"}));
  EXPECT_FALSE(TakesTerminal(Lines("FOSSIL")));
  EXPECT_FALSE(TakesTerminal(Lines("Fossil ")));
  EXPECT_FALSE(TakesTerminal(Lines("5", " /bbs/node1/door32.sys ")));
  EXPECT_FALSE(TakesTerminal({}));
}

}  // namespace
}  // namespace kz
