/*
 * Runs ParseBullCommandLine over a table of argument lists, comparing the error first and then,
 * for accepted lists, both option values and the tail.
 */
#include "bulletin/bull_options.h"

#include <gtest/gtest.h>

namespace kz {
namespace {

TEST(ParseBullCommandLine, OptionsBeforeTheConfigurationPath) {
  struct Case {
    std::vector<std::string> args;
    // An empty charset or html stands for an option not given, an empty error for an accepted
    // line; no arguments at all are accepted too, with an empty tail.
    std::string charset, html, tail, error;
  } cases[] = {
      {{"KZ-ZUZU.CFG"}, "", "", "KZ-ZUZU.CFG", ""},
      {{"--html", "standings.html", "POOL.CFG"}, "", "standings.html", "POOL.CFG", ""},
      {{"--charset=utf8", "--html=web/s.html", "POOL.CFG"}, "utf8", "web/s.html", "POOL.CFG", ""},
      {{"--charset", "utf8", "--html", "s.html", "POOL.CFG"}, "utf8", "s.html", "POOL.CFG", ""},
      {{"MY", "POOL.CFG"}, "", "", "MY POOL.CFG", ""},  // a path with a blank, as today
      {{"--bogus", "POOL.CFG"}, "", "", "", "unknown option --bogus"},
      {{"--html"}, "", "", "", "--html needs the page's file name"},
      {{"--html="}, "", "", "", "--html needs the page's file name"},
      {{}, "", "", "", ""},
  };
  for (const auto& c : cases) {
    BullCommandLine l = ParseBullCommandLine(c.args);
    EXPECT_EQ(l.error, c.error);
    // In refused rows the other columns are only fillers, so nothing is claimed about those
    // fields.
    if (!c.error.empty()) continue;
    EXPECT_EQ(l.options.charset, c.charset);
    EXPECT_EQ(l.options.htmlPath, c.html);
    EXPECT_EQ(l.commandTail, c.tail);
  }
}

}  // namespace
}  // namespace kz
