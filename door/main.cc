// kz-zuzu: the door. The BBS starts it for one caller with the pool's
// configuration file (or LOCAL, or nothing).
#include <string>
#include <vector>

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  (void)args;
  return 0;  // the call layer's RunCall takes over here
}
