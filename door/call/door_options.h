// The door's command line: its options come first, before what start-up
// reads (the configuration path, LOCAL or nothing).
#pragma once

#include <string>
#include <vector>

namespace kz {

// The options of one run of the door.
struct DoorOptions {
  // The caller's character set as given ("cp437", "utf8", "auto"): the
  // --charset= option, else the KZ_CHARSET variable, else empty.
  std::string charset;
  // --connect=HOST:PORT: the board listens there for the door to connect
  // back; empty when the board hands the connection over.
  std::string connect;
  std::vector<std::string> args;  // the command line after the options
  // Why the command line is refused (an unknown option, a missing value):
  // one line; empty when it is not.
  std::string error;
};

// The door's usage lines, as --help and a refused command line show them.
inline constexpr char kDoorUsage[] =
    "Usage: kz-zuzu [--charset=cp437|utf8|auto] [--connect=HOST:PORT] CONFIG-FILE\n"
    "       kz-zuzu LOCAL\n"
    "       kz-zuzu\n";

// The environment variable that sets the character set for boards that
// cannot add an option.
inline constexpr char kCharsetVariable[] = "KZ_CHARSET";

// Takes the leading options off `args` (--charset=WORD or --charset WORD,
// the same for --connect); `charsetVariable` is the value of KZ_CHARSET
// (empty when unset), which the option overrides.
DoorOptions ParseDoorOptions(const std::vector<std::string>& args,
                             const std::string& charsetVariable);

// The command line after the options, as start-up reads it: the
// configuration path as typed, and the tail upper-cased, which start-up
// compares with LOCAL (empty: the sysop is asked).
struct CallTail {
  std::string configPath;  // blanks off both ends, case kept
  std::string cmdTail;     // leading blanks off, upper-cased
};

// The words `args` (the options taken off) rejoined and read as a tail.
CallTail ReadCallTail(const std::vector<std::string>& args);

// True when `cmdTail` asks for a local call: LOCAL, blanks after it allowed.
bool AsksForLocal(const std::string& cmdTail);

}  // namespace kz
