#include "league/bso.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "common/errors.h"
#include "common/files.h"
#include "league/league_config.h"

namespace kz {

namespace {

std::string Hex(int value, int digits) {
  char buf[16];
  snprintf(buf, sizeof buf, "%0*x", digits, value);
  return buf;
}

bool IsMark(char c) { return c == '^' || c == '#' || c == '~' || c == '-' || c == '@'; }

std::string ListedPath(const std::string& line) {
  return !line.empty() && IsMark(line[0]) ? line.substr(1) : line;
}

void MakeFolder(const std::string& folder) {
  if (mkdir(folder.c_str(), 0777) != 0 && errno != EEXIST)
    throw LeagueError("cannot make the outbound folder " + folder + ": " + strerror(errno));
}

// The flow file's new bytes, or "" when no line is left.
std::string NewFlow(const std::vector<std::string>& old, const std::vector<std::string>& attach,
                    const std::vector<std::string>& drop) {
  std::vector<std::string> lines;
  std::vector<std::string> listed;
  for (const auto& line : old) {
    std::string path = ListedPath(line);
    if (std::find(drop.begin(), drop.end(), path) != drop.end()) continue;
    lines.push_back(line);
    listed.push_back(path);
  }
  for (const auto& path : attach)
    if (std::find(listed.begin(), listed.end(), path) == listed.end()) {
      lines.push_back("^" + path);
      listed.push_back(path);
    }
  std::string bytes;
  for (const auto& line : lines) bytes += line + "\n";
  return bytes;
}

}  // namespace

FlowFiles FlowFilesFor(const std::string& outbound, int ownZone, const FtnAddress& peer) {
  std::string folder = outbound;
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  if (peer.zone != ownZone) folder += "." + Hex(peer.zone, 3);
  std::string base = Hex(peer.net, 4) + Hex(peer.node, 4);
  if (peer.point != 0) {
    folder += "/" + base + ".pnt";
    base = "0000" + Hex(peer.point, 4);
  }
  return {folder, folder + "/" + base + ".flo", folder + "/" + base + ".bsy"};
}

std::vector<std::string> ListedFiles(const FlowFiles& files) {
  std::vector<std::string> paths;
  std::string bytes;
  try {
    if (access(files.flow.c_str(), F_OK) != 0) return paths;
    bytes = ReadFile(files.flow);
  } catch (const RunTimeError& e) {
    throw LeagueError(std::string("cannot read the flow file: ") + e.what());
  }
  for (const auto& line : SplitLines(bytes))
    if (!line.empty()) paths.push_back(ListedPath(line));
  return paths;
}

AttachResult AttachFiles(const FlowFiles& files, const std::vector<std::string>& attach,
                         const std::vector<std::string>& drop) {
  size_t slash = files.folder.rfind('/');
  if (slash != std::string::npos && files.folder.size() > 4 &&
      files.folder.compare(files.folder.size() - 4, 4, ".pnt") == 0)
    MakeFolder(files.folder.substr(0, slash));
  MakeFolder(files.folder);
  int fd = open(files.busy.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0644);
  if (fd < 0) {
    if (errno == EEXIST) return AttachResult::kBusy;
    throw LeagueError("cannot take the busy flag " + files.busy + ": " + strerror(errno));
  }
  std::string pid = std::to_string(getpid()) + "\n";
  WriteAll(fd, pid);
  close(fd);
  try {
    std::vector<std::string> old;
    if (access(files.flow.c_str(), F_OK) == 0) old = ReadLines(files.flow);
    std::string bytes = NewFlow(old, attach, drop);
    if (bytes.empty()) {
      if (unlink(files.flow.c_str()) != 0 && errno != ENOENT)
        throw LeagueError("cannot remove the flow file " + files.flow + ": " + strerror(errno));
    } else if (bytes != NewFlow(old, {}, {})) {
      WriteFileAtomic(files.flow, bytes);
    }
  } catch (const RunTimeError& e) {
    unlink(files.busy.c_str());
    throw LeagueError(std::string("cannot write the flow file: ") + e.what());
  } catch (...) {
    unlink(files.busy.c_str());
    throw;
  }
  unlink(files.busy.c_str());
  return AttachResult::kDone;
}

}  // namespace kz
