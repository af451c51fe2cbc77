#include "door/call/setup_files.h"

#include <sys/stat.h>

#include "common/errors.h"
#include "common/files.h"
#include "common/text.h"
#include "door/call/door32_sys.h"

namespace kz {

SetupFile ReadSetupFile(const std::string& path) {
  SetupFile file;
  file.path = path;
  std::optional<std::string> found = FindFile(path);
  if (!found) return file;
  file.found = FileFound::kAtItsTurn;
  // Reading anything but a plain file notes it in the error log at once.
  struct stat st;
  if (stat(found->c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return file;
  try {
    file.lines = ReadLines(*found);
    file.found = FileFound::kRead;
  } catch (const RunTimeError&) {
    file.lines.clear();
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
