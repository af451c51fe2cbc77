#include "door/platform/signals.h"

#include <fcntl.h>
#include <gtest/gtest.h>

namespace kz {
namespace {

// The descriptor an ending signal wakes the door's waits on: a full pipe
// must not block the signal's handler, and the sysop's shell (Alt+D) or
// any program the door starts must not inherit it.
TEST(EndSignalsTest, TheWakeDescriptorNeitherBlocksNorOutlivesAnExec) {
  InstallEndSignals();
  int fd = EndSignalFd();
  ASSERT_GE(fd, 0);
  EXPECT_NE(fcntl(fd, F_GETFL) & O_NONBLOCK, 0);
  EXPECT_NE(fcntl(fd, F_GETFD) & FD_CLOEXEC, 0);
}

}  // namespace
}  // namespace kz
