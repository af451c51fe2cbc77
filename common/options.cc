/*
 * Walks a command line from its front, looking up each option word in the caller's table, until a
 * plain word or "--" ends the options. The first mistake fills `error` and returns at once,
 * leaving `rest` empty and in `given` just the options before it.
 */
#include "common/options.h"

namespace kz {

namespace {

// A word a sysop can read in a one-line refusal: control bytes as '?'.
std::string Shown(std::string_view word) {
  std::string out;
  // Unsigned, so that bytes from 128 up do not compare as negative and turn into '?'.
  for (unsigned char c : word) out += c < 32 || c == 127 ? '?' : static_cast<char>(c);
  return out;
}

}  // namespace

OptionWords ParseOptions(const std::vector<std::string>& args, std::span<const KnownOption> known) {
  OptionWords out;
  size_t i = 0;
  for (; i < args.size(); ++i) {
    const std::string& word = args[i];
    if (word == "--") {
      ++i;
      break;
    }
    if (word.size() < 2 || word[0] != '-') break;
    const size_t equals = word.find('=');
    const std::string_view name = std::string_view(word).substr(0, equals);
    const KnownOption* match = nullptr;
    for (const KnownOption& k : known)
      if (k.name == name) match = &k;
    if (!match) {
      // Every program answers these alone (ShowProgramInfo).
      const bool info = name == "--help" || name == "--version";
      out.error = info ? std::string(name) + " goes alone" : "unknown option " + Shown(name);
      return out;
    }
    GivenOption option{std::string(name), ""};
    const bool takesValue = !match->value.empty();
    if (!takesValue) {
      if (equals != std::string::npos) {
        out.error = option.name + " takes no value";
        return out;
      }
    } else if (equals != std::string::npos) {
      option.value = word.substr(equals + 1);
    } else if (i + 1 < args.size()) {
      // The next word is the value whatever it looks like: "--charset -l" gives "-l". The
      // increment keeps the loop from reading it again as an option.
      option.value = args[++i];
    }
    if (takesValue && option.value.empty()) {
      out.error = option.name + " needs " + std::string(match->value);
      return out;
    }
    out.given.push_back(std::move(option));
  }
  out.rest.assign(args.begin() + static_cast<long>(i), args.end());
  return out;
}

}  // namespace kz
