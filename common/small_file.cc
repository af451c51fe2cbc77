/*
 * Reads a whole file through one stack buffer; when a lookup or read fails, the cause travels in
 * errno to Fail, which turns it into the exception.
 */
#include "common/small_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "common/errors.h"
#include "common/files.h"

namespace kz {

namespace {

[[noreturn]] void Fail(std::string_view what, std::string_view path) {
  // Saved first, since building the message may change errno.
  int err = errno;
  throw RunTimeError(ErrorCodeFromErrno(err),
                     std::string(what) + " " + std::string(path) + ": " + std::strerror(err));
}

}  // namespace

std::optional<std::string> ReadToEnd(int fd) {
  std::string bytes;
  char buf[16384];
  for (;;) {
    ssize_t n = read(fd, buf, sizeof buf);
    // A signal came before any byte was read: nothing is lost by retrying.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return std::nullopt;
    if (n == 0) return bytes;
    bytes.append(buf, static_cast<size_t>(n));
  }
}

std::string ReadSmallFile(std::string_view path) {
  std::optional<std::string> found = FindFile(path);
  if (!found) {
    errno = ENOENT;
    Fail("cannot open", path);
  }
  int fd = OpenPlainFile(*found, O_RDONLY);
  std::optional<std::string> bytes = ReadToEnd(fd);
  // Kept because close may overwrite the failed read's errno.
  int err = errno;
  close(fd);
  if (!bytes) {
    errno = err;
    Fail("cannot read", path);
  }
  // Without the move, returning `*bytes` would copy the string.
  return std::move(*bytes);
}

}  // namespace kz
