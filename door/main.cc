// kz-zuzu: the door. The BBS starts it for one caller with the pool's
// configuration file (or LOCAL, or nothing).
#include <string>
#include <vector>

#include "door/call/posix_host.h"
#include "door/call/startup.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  kz::PosixHost host(kz::LocalCommandLine(args));
  return kz::RunCall(host, args);
}
