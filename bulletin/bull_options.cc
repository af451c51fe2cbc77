/*
 * Sorts kz-bull's arguments into option values and a configuration path; ParseOptions does the
 * splitting.
 */
#include "bulletin/bull_options.h"

#include "common/options.h"
#include "common/text.h"

namespace kz {

namespace {
constexpr KnownOption kBullOptions[] = {{"--charset", "cp437 or utf8"},
                                        {"--html", "the page's file name"}};
}  // namespace

BullCommandLine ParseBullCommandLine(const std::vector<std::string>& args) {
  BullCommandLine out;
  OptionWords words = ParseOptions(args, kBullOptions);
  for (const GivenOption& o : words.given)
    (o.name == "--charset" ? out.options.charset : out.options.htmlPath) = o.value;
  out.commandTail = JoinArgs(words.rest);
  out.error = std::move(words.error);
  return out;
}

}  // namespace kz
