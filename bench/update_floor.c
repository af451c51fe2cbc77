/* The floor for the weekly update: the least any update of the pool in
 * the current directory must do on this disk. It reads the week's picks
 * and the standings, writes the standings to a new file, flushes it once
 * and renames it over the old one (the same bytes: the pool is unchanged).
 * Prints "ms=..." for the whole of it. Usage: update-floor WEEK */
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

static char* Slurp(const char* path, size_t* size) {
  int fd = open(path, O_RDONLY | O_CLOEXEC);
  struct stat st;
  if (fd < 0 || fstat(fd, &st) != 0) return NULL;
  char* bytes = malloc((size_t)st.st_size + 1);
  size_t got = 0;
  while (bytes && got < (size_t)st.st_size) {
    ssize_t n = read(fd, bytes + got, (size_t)st.st_size - got);
    if (n <= 0) break;
    got += (size_t)n;
  }
  close(fd);
  *size = got;
  return bytes;
}

static double Now(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return (double)t.tv_sec * 1000 + (double)t.tv_nsec / 1e6;
}

int main(int argc, char** argv) {
  char picksName[32];
  snprintf(picksName, sizeof picksName, "WEEK%d.DAT", argc > 1 ? atoi(argv[1]) : 9);
  double start = Now();
  size_t picksSize = 0, size = 0;
  char* picks = Slurp(picksName, &picksSize);
  char* standings = Slurp("KZ-ZUZU.DAT", &size);
  if (!picks || !standings) {
    fprintf(stderr, "update-floor: no pool here\n");
    return 1;
  }
  int fd = open("KZ-ZUZU.DAT.floor", O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0 || write(fd, standings, size) != (ssize_t)size || fsync(fd) != 0 || close(fd) != 0 ||
      rename("KZ-ZUZU.DAT.floor", "KZ-ZUZU.DAT") != 0) {
    perror("update-floor");
    return 1;
  }
  printf("ms=%.3f picks=%zu\n", Now() - start, picksSize);
  free(picks);
  free(standings);
  return 0;
}
