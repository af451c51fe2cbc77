/*
 * Splits the door's command line in two steps: leading options become values, and the words left
 * over are rejoined into the tail that start-up reads.
 */
#include "door/call/door_options.h"

#include "common/options.h"
#include "common/text.h"

namespace kz {

namespace {
constexpr KnownOption kDoorOptions[] = {{"--charset", "cp437, utf8 or auto"},
                                        {"--connect", "HOST:PORT"}};
}  // namespace

DoorOptions ParseDoorOptions(const std::vector<std::string>& args,
                             const std::string& charsetVariable) {
  DoorOptions options;
  // Set before the loop, so that a --charset option overwrites it.
  options.charset = charsetVariable;
  OptionWords words = ParseOptions(args, kDoorOptions);
  for (const GivenOption& o : words.given)
    (o.name == "--charset" ? options.charset : options.connect) = o.value;
  options.args = std::move(words.rest);
  options.error = std::move(words.error);
  return options;
}

CallTail ReadCallTail(const std::vector<std::string>& args) {
  std::string tail = LeftTrim(JoinArgs(args));
  // Only configPath loses its trailing blanks; cmdTail keeps them, and AsksForLocal trims them
  // itself.
  return {RightTrim(tail), Upper(tail)};
}

bool AsksForLocal(const std::string& cmdTail) { return RightTrim(cmdTail) == "LOCAL"; }

}  // namespace kz
