/*
 * Takes options off the front of the command line in one pass and leaves the rest in order. An
 * option placed after the first other word stays in the tail, unread, and a repeated option keeps
 * its last value.
 */
#include "door/call/door_options.h"

namespace kz {

namespace {
constexpr char kCharsetOption[] = "--charset=";
constexpr char kConnectOption[] = "--connect=";
}  // namespace

DoorOptions ParseDoorOptions(const std::vector<std::string>& args,
                             const std::string& charsetVariable) {
  DoorOptions options;
  options.charset = charsetVariable;
  size_t i = 0;
  for (; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a.rfind(kCharsetOption, 0) == 0) {
      // sizeof counts the closing NUL, hence the minus 1: "--charset=cp437" gives "cp437". A bare
      // "--charset=" gives an empty string, which still replaces the variable's value.
      options.charset = a.substr(sizeof kCharsetOption - 1);
    } else if (a.rfind(kConnectOption, 0) == 0) {
      options.connect = a.substr(sizeof kConnectOption - 1);
    } else {
      break;  // the first word that is no option begins the command tail
    }
  }
  options.args.assign(args.begin() + static_cast<long>(i), args.end());
  return options;
}

}  // namespace kz
