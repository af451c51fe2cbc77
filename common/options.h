// The leading options of a program's command line: --name, --name=VALUE and
// --name VALUE, and the refusal of an option the program does not know.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kz {

// One option a program knows, and the value it takes.
struct KnownOption {
  std::string_view name;   // as typed: "--charset", "-l"
  std::string_view value;  // what it takes, as a refusal says it ("HOST:PORT"); empty: none
};

// One option as given.
struct GivenOption {
  std::string name;
  std::string value;  // empty for an option without a value
};

// The command line split at the end of its options.
struct OptionWords {
  std::vector<GivenOption> given;  // in the order typed
  std::vector<std::string> rest;   // from the first word that is no option
  std::string error;               // one line saying what is wrong; empty when nothing is
};

// Takes the options in `known` off the front of `args`. A word that begins
// with '-' (other than "-") is an option; "--" ends the options and is
// dropped. An unknown option, a value option without its value and a
// value given to an option that takes none set `error` (--help and
// --version, which every program takes alone, are refused beside others).
OptionWords ParseOptions(const std::vector<std::string>& args, std::span<const KnownOption> known);

}  // namespace kz
