/* Runs a program and reports its wall time and peak resident memory, as
 * its own: started from this small process, it inherits no peak from a
 * large parent (a benchmark in Python). Its output goes to /dev/null.
 * Usage: peak-run PROGRAM ARGS...; prints "ms=... kib=... status=..." */
#include <fcntl.h>
#include <stdio.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static double Now(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return (double)t.tv_sec * 1000 + (double)t.tv_nsec / 1e6;
}

int main(int argc, char** argv) {
  if (argc < 2) {
    fprintf(stderr, "usage: peak-run PROGRAM ARGS...\n");
    return 2;
  }
  double start = Now();
  pid_t pid = fork();
  if (pid < 0) {
    perror("peak-run");
    return 1;
  }
  if (pid == 0) {
    int null = open("/dev/null", O_WRONLY);
    dup2(null, 1);
    dup2(null, 2);
    execv(argv[1], argv + 1);
    _exit(127);
  }
  int status = 0;
  struct rusage usage;
  if (wait4(pid, &status, 0, &usage) != pid) {
    perror("peak-run");
    return 1;
  }
  printf("ms=%.3f kib=%ld status=%d\n", Now() - start, usage.ru_maxrss,
         WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
  return 0;
}
