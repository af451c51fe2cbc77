#include "league/bso.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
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

// The pid a flag file holds as its one line; 0 when it holds anything else.
pid_t FlagPid(const std::string& path) {
  std::string bytes;
  try {
    bytes = ReadFile(path, 0, 64);
  } catch (const RunTimeError&) {
    return 0;
  }
  auto lines = SplitLines(bytes);
  if (lines.size() != 1 || lines[0].empty() || lines[0].size() > 9 ||
      lines[0].find_first_not_of("0123456789") != std::string::npos)
    return 0;
  return static_cast<pid_t>(std::stol(lines[0]));
}

bool Gone(pid_t pid) { return pid > 0 && kill(pid, 0) != 0 && errno == ESRCH; }

// This program's file of its pid, written before it becomes the flag.
std::string PidFile(const std::string& folder, pid_t pid) {
  return folder + "/kzl-" + std::to_string(pid) + ".tmp";
}

// Removes what this program left in the peer's folder when it died: its
// pid files and its half-written flow files (FLOW.new<pid>).
void RemoveDeadLeftovers(const FlowFiles& files) {
  DIR* dir = opendir(files.folder.c_str());
  if (!dir) return;
  std::string flow = files.flow.substr(files.flow.rfind('/') + 1) + ".new";
  std::vector<std::string> dead;
  while (dirent* e = readdir(dir)) {
    std::string name = e->d_name;
    int pid = 0, end = 0;
    bool pidFile = sscanf(name.c_str(), "kzl-%d.tmp%n", &pid, &end) == 1 &&
                   static_cast<size_t>(end) == name.size();
    bool flowTemp = name.compare(0, flow.size(), flow) == 0 && name.size() > flow.size() &&
                    name.find_first_not_of("0123456789", flow.size()) == std::string::npos;
    if (flowTemp) pid = std::atoi(name.c_str() + flow.size());
    if ((pidFile || flowTemp) && Gone(pid)) dead.push_back(files.folder + "/" + name);
  }
  closedir(dir);
  for (const auto& path : dead) unlink(path.c_str());
}

// Takes the busy flag as one step, so that a kill leaves either no flag
// or one that names this program: the pid is written to a file of its own,
// which then gets the flag's name as a second name (refused when the flag
// is up). A flag whose pid names no process here (its program died) is
// taken over. False when another holds it.
bool TakeFlag(const FlowFiles& files) {
  RemoveDeadLeftovers(files);
  std::string mine = PidFile(files.folder, getpid());
  int fd = open(mine.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW, 0644);
  bool written = fd >= 0 && WriteAll(fd, std::to_string(getpid()) + "\n");
  if (fd >= 0) close(fd);
  if (!written) {
    unlink(mine.c_str());
    throw LeagueError("cannot take the busy flag: cannot write " + mine);
  }
  bool taken = link(mine.c_str(), files.busy.c_str()) == 0;
  if (!taken && errno == EEXIST && Gone(FlagPid(files.busy)) && unlink(files.busy.c_str()) == 0)
    taken = link(mine.c_str(), files.busy.c_str()) == 0;
  int err = errno;
  unlink(mine.c_str());
  if (!taken && err != EEXIST)
    throw LeagueError("cannot take the busy flag " + files.busy + ": " + strerror(err));
  return taken;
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

AttachResult AttachFiles(const FlowFiles& files, const std::vector<std::string>& attach,
                         const std::vector<std::string>& drop) {
  size_t slash = files.folder.rfind('/');
  if (slash != std::string::npos && files.folder.size() > 4 &&
      files.folder.compare(files.folder.size() - 4, 4, ".pnt") == 0)
    MakeFolder(files.folder.substr(0, slash));
  MakeFolder(files.folder);
  if (!TakeFlag(files)) return AttachResult::kBusy;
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
