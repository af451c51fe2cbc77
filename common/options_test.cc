/*
 * Runs ParseOptions over a table of command lines, with one known option that takes a value and
 * one that does not, and compares either the refusal or the accepted options and the words left
 * over.
 */
#include "common/options.h"

#include <gtest/gtest.h>

namespace kz {
namespace {

constexpr KnownOption kKnown[] = {{"--charset", "a character set"}, {"-l", ""}};

TEST(ParseOptions, BothFormsOfAValueAndEveryRefusal) {
  struct Case {
    std::vector<std::string> args;
    // An option without a value still shows its '=', so "-l" reads "-l=".
    std::string given;  // name=value, blank-separated
    std::vector<std::string> rest;
    std::string error;
  } cases[] = {
      {{"--charset=utf8", "X.CFG"}, "--charset=utf8", {"X.CFG"}, ""},
      {{"--charset", "utf8", "X.CFG"}, "--charset=utf8", {"X.CFG"}, ""},
      {{"-l", "--charset", "a=b", "--", "-x"}, "-l= --charset=a=b", {"-x"}, ""},
      {{"X.CFG", "--bogus"}, "", {"X.CFG", "--bogus"}, ""},  // options come first
      {{"-", "X"}, "", {"-", "X"}, ""},
      {{}, "", {}, ""},
      {{"--bogus", "X.CFG"}, "", {}, "unknown option --bogus"},
      {{"--bogus=\x1b[2J"}, "", {}, "unknown option --bogus"},
      {{"-l", "-\x1b"}, "", {}, "unknown option -?"},
      {{"--charset"}, "", {}, "--charset needs a character set"},
      {{"--charset=", "X.CFG"}, "", {}, "--charset needs a character set"},
      {{"-l=1"}, "", {}, "-l takes no value"},
      {{"--version", "X"}, "", {}, "--version goes alone"},
      {{"--help", "X"}, "", {}, "--help goes alone"},
  };
  for (const auto& c : cases) {
    // The row without words has no args[0] to name it by.
    SCOPED_TRACE(c.args.empty() ? "" : c.args[0]);
    OptionWords w = ParseOptions(c.args, kKnown);
    EXPECT_EQ(w.error, c.error);
    // A refusal can come after options were stored: the row "-l", "-\x1b" has "-l" in `given`
    // already, so only its error is compared.
    if (!c.error.empty()) continue;
    std::string given;
    for (const GivenOption& o : w.given)
      given += (given.empty() ? "" : " ") + o.name + "=" + o.value;
    EXPECT_EQ(given, c.given);
    EXPECT_EQ(w.rest, c.rest);
  }
}

}  // namespace
}  // namespace kz
