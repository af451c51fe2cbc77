/*
 * Checks how command line words become a configuration path and an upper-cased tail, and which
 * tails ask for a local call.
 */
#include "door/call/door_options.h"

#include <gtest/gtest.h>

namespace kz {
namespace {

// The first case shows the difference in trimming: the path loses the blanks at both ends, the
// tail only those in front.
TEST(ReadCallTail, ThePathKeepsItsCaseTheTailIsUpperCased) {
  struct Case {
    std::vector<std::string> args;
    const char* configPath;
    const char* cmdTail;
    bool local;
  } cases[] = {
      {{"  /bbs/my", "pool/Kz.cfg  "}, "/bbs/my pool/Kz.cfg", "/BBS/MY POOL/KZ.CFG  ", false},
      {{"local"}, "local", "LOCAL", true},
      {{"Local  "}, "Local", "LOCAL  ", true},
      {{"LOCALX"}, "LOCALX", "LOCALX", false},
      {{"local", "pool"}, "local pool", "LOCAL POOL", false},
      {{}, "", "", false},
  };
  for (const Case& c : cases) {
    CallTail t = ReadCallTail(c.args);
    EXPECT_EQ(t.configPath, c.configPath) << c.cmdTail;
    EXPECT_EQ(t.cmdTail, c.cmdTail) << c.configPath;
    EXPECT_EQ(AsksForLocal(t.cmdTail), c.local) << c.cmdTail;
  }
}

}  // namespace
}  // namespace kz
