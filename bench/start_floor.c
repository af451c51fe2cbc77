/* The floor for the door's start-up: a minimal C program that makes the
 * reads a call starts with (the configuration, the drop file, WEEK.NOW,
 * the intro) and sends the intro to the caller on standard output, then
 * waits to be ended as the door does. Usage: start-floor CONFIG */
#include <fcntl.h>
#include <unistd.h>

static char buf[65536];

static ssize_t Slurp(const char* path) {
  int fd = open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return 0;
  ssize_t n = read(fd, buf, sizeof buf);
  close(fd);
  return n < 0 ? 0 : n;
}

int main(int argc, char** argv) {
  if (argc > 1) Slurp(argv[1]);
  Slurp("DOOR.SYS");
  Slurp("WEEK.NOW");
  ssize_t n = Slurp("KZ.ANS");
  if (write(1, buf, (size_t)n) != n) return 1;
  pause();
  return 0;
}
