#include "door/call/setup_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <utility>
#include <vector>

#include "common/files.h"
#include "common/text.h"
#include "door/call/door32_sys.h"

namespace kz {

namespace {

// The lines of the plain file `path`, or nullopt when it cannot be read now,
// in five system calls: these files are small, and ReadFile's way for large
// ones (pieces on threads, pages taken first) takes three times as many,
// all before the caller's first byte.
std::optional<std::vector<std::string>> ReadSmallFile(const std::string& path) {
  // O_NONBLOCK: a pipe put in the file's place since it was found must
  // never wait (it is then refused at its turn).
  int fd = open(path.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat st;
  bool ok = fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  std::string bytes;
  char buf[16384];
  while (ok) {
    ssize_t n = read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) ok = false;
    if (n <= 0) break;
    bytes.append(buf, static_cast<size_t>(n));
  }
  close(fd);
  if (!ok) return std::nullopt;
  return SplitLines(bytes);
}

}  // namespace

SetupFile ReadSetupFile(const std::string& path) {
  SetupFile file;
  file.path = path;
  std::optional<std::string> found = FindFile(path);
  if (!found) return file;
  file.found = FileFound::kAtItsTurn;
  // Reading anything but a plain file notes it in the error log at once.
  struct stat st;
  if (stat(found->c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return file;
  if (std::optional<std::vector<std::string>> lines = ReadSmallFile(*found)) {
    file.lines = std::move(*lines);
    file.found = FileFound::kRead;
  }
  return file;
}

void ReadSetupFiles(const std::string& configPath, SetupInputs& in) {
  in.config = ReadSetupFile(configPath);
  const std::vector<std::string>& lines = in.config->lines;
  if (lines.size() < 2) return;  // no drop file named: the configuration ends the call
  in.dropFile = ReadSetupFile(Trim(lines[1]));
  if (in.dropFile->found != FileFound::kRead || !IsDoor32SysPath(in.dropFile->path)) return;
  Door32Read sys = ParseDoor32Sys(in.dropFile->lines);
  if (sys.problem.empty() && sys.sys.handle > 0) in.door32Handle = DescribeHandle(sys.sys.handle);
}

}  // namespace kz
