// kz-zuzu: the door. The BBS starts it for one caller with the pool's
// configuration file (or LOCAL, or nothing).
#include <cstdlib>
#include <string>
#include <vector>

#include "common/program_info.h"
#include "door/call/startup.h"
#include "door/platform/posix_host.h"
#include "door/run_call.h"

namespace {

// Printed after kDoorUsage when program information is asked for; a usage error gets kDoorUsage
// without this text.
constexpr char kAbout[] =
    "The football pick pool door. The board starts it for one caller, in the\n"
    "pool directory, with the node's configuration file; the drop file that\n"
    "file names (DOOR.SYS or DOOR32.SYS) says who calls and on which line.\n"
    "LOCAL runs a call at this terminal and asks for the configuration file;\n"
    "with nothing it first asks whether to run LOCAL.\n"
    "--charset (or KZ_CHARSET) is the caller's character set: cp437 (the\n"
    "default), utf8, or auto (asks an ANSI caller's terminal).\n"
    "--connect: the board listens on HOST:PORT (a loopback address) for the\n"
    "door to connect back; that connection is the caller's, passed raw.\n"
    "Setting up: docs/boards.md (installed in share/kz-zuzu) and the README.\n";

}  // namespace

int main(int argc, char** argv) {
  // Comes before the options are parsed and the host is built, so a request for information ends
  // with status 0 and no call is started.
  if (kz::ShowProgramInfo(argc, argv, "kz-zuzu", std::string(kz::kDoorUsage) + kAbout)) return 0;
  std::vector<std::string> args(argv + 1, argv + argc);
  // getenv gives null for an unset variable, which must not reach a string parameter; the empty
  // string stands in, so unset and set-but-empty look alike to ParseDoorOptions.
  const char* charset = getenv(kz::kCharsetVariable);
  kz::DoorOptions options = kz::ParseDoorOptions(args, charset ? charset : "");
  if (!options.error.empty()) kz::ShowUsageError("kz-zuzu", options.error, kz::kDoorUsage);
  // Built from the parsed options.args, not the raw args, and outlives the call, whose result
  // becomes the exit status.
  kz::PosixHost host(kz::LocalCommandLine(options.args));
  return kz::RunDoorCall(host, options);
}
