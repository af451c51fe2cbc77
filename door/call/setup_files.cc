#include "door/call/setup_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <optional>
#include <utility>
#include <vector>

#include "common/files.h"
#include "common/small_file.h"
#include "common/text.h"
#include "door/call/door32_sys.h"

namespace kz {

namespace {

// The lines of the plain file `path`, or nullopt when it cannot be read now.
std::optional<std::vector<std::string>> LinesReadNow(const std::string& path) {
  // O_NONBLOCK: a pipe put in the file's place since it was found must
  // never wait (it is then refused at its turn).
  int fd = open(path.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat st;
  std::optional<std::string> bytes;
  if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) bytes = ReadToEnd(fd);
  close(fd);
  if (!bytes) return std::nullopt;
  return SplitLines(*bytes);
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
  if (std::optional<std::vector<std::string>> lines = LinesReadNow(*found)) {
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
