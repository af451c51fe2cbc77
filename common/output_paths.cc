/*
 * Decides whether writing an output would land on a pool file, the configuration or another
 * output. Paths are first resolved to a real folder, a last name and, for a file that exists, its
 * stat data; they are then compared by identity or by folder and name. The first clash found gives
 * the message. The pool directory is taken to be the current one, so a caller must be in it.
 */
#include "common/output_paths.h"

#include <dirent.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>

#include "common/error_log.h"
#include "common/journal.h"
#include "common/log_block.h"
#include "common/period_winners.h"
#include "common/pool_lock.h"
#include "common/schedule_file.h"
#include "common/score_week.h"
#include "common/text.h"
#include "common/week_files.h"
#include "common/week_now.h"

namespace kz {

namespace {

// A path as the file system finally names it: the folder made absolute
// with its links followed, and the last name as written.
struct Resolved {
  std::string folder, name;
  std::optional<struct stat> file;  // when it exists
};

// "www/a" gives "www", "/a" gives "/" and a bare "a" gives ".".
std::string FolderOf(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A folder that realpath cannot resolve, such as a missing one, stays as spelled.
std::string RealFolder(const std::string& folder) {
  char real[PATH_MAX];
  return realpath(folder.c_str(), real) ? std::string(real) : folder;
}

// Links at the last name are followed by hand because their target may not exist yet: realpath
// would fail on it, though a write through the link would create it. The hop limit ends a circle
// of links.
Resolved Resolve(std::string path) {
  // A link at the path (or a chain of them) names the file really written.
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st;
    if (lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) break;
    char target[PATH_MAX];
    ssize_t n = readlink(path.c_str(), target, sizeof target - 1);
    if (n <= 0) break;
    std::string to(target, static_cast<size_t>(n));
    // A relative target counts from the link's own folder: www/page.html pointing to
    // ../KZ-ZUZU.DAT becomes www/../KZ-ZUZU.DAT, whose folder RealFolder then reduces to the
    // pool's.
    path = to[0] == '/' ? to : FolderOf(path) + "/" + to;
  }
  Resolved r{RealFolder(FolderOf(path)), NameOf(path), std::nullopt};
  struct stat st;
  if (stat(path.c_str(), &st) == 0) r.file = st;
  return r;
}

bool SameFile(const Resolved& a, const Resolved& b) {
  // Device and inode together identify a file, so hard links match here; names decide while either
  // file is still missing.
  if (a.file && b.file) return a.file->st_dev == b.file->st_dev && a.file->st_ino == b.file->st_ino;
  return a.folder == b.folder && EqualNoCase(a.name, b.name);
}

// The pool file of the pool directory that `out` is, by name or identity.
std::optional<std::string> PoolFileNamed(const Resolved& out) {
  const std::string pool = RealFolder(".");
  if (out.folder == pool && IsPoolFileName(out.name)) return out.name;
  // The name check above also covers pool files not yet created; a missing file has no identity to
  // look for under other names.
  if (!out.file) return std::nullopt;
  std::optional<std::string> found;
  if (DIR* d = opendir(".")) {
    while (dirent* e = readdir(d)) {
      struct stat st;
      if (IsPoolFileName(e->d_name) && stat(e->d_name, &st) == 0 && st.st_dev == out.file->st_dev &&
          st.st_ino == out.file->st_ino) {
        // The directory entry's name is returned, so the refusal of a hard link tells which pool
        // file it is.
        found = e->d_name;
        break;
      }
    }
    closedir(d);
  }
  return found;
}

}  // namespace

bool IsPoolFileName(std::string_view view) {
  const std::string name(view);
  for (const char* fixed :
       {kWeekNowFile, kStandingsFile, kWorkFile, kWeekWorkFile, kWeeklyFile, kPeriodWinsFile,
        kPeriodCopyFile, kLogFile, kScheduleFile, kErrorLogFile, kPoolLockFile, kJournalFile,
        "KZ-ZUZU.INS", "KZ.ANS", "KZ.BBS", "TELLUSER.BBS"})
    if (EqualNoCase(name, fixed)) return true;
  const std::string undo = kUndoSuffix;
  // The size test keeps the subtraction from wrapping below zero on short names.
  if (name.size() > undo.size() && EqualNoCase(name.substr(name.size() - undo.size()), undo))
    return true;
  return IsWeekFileName(name, "WEEK", ".DAT") || IsWeekFileName(name, "WEEK", ".BAK") ||
         IsWeekFileName(name, "POOL", ".BAK");
}

std::string OutputPathClash(const std::string& path, const std::string& configPath,
                            const std::vector<std::string>& otherOutputs,
                            std::string_view ownPoolFile) {
  const Resolved out = Resolve(path);
  // The exemption covers this check alone; the output is still compared with the configuration and
  // the other outputs.
  if (std::optional<std::string> pool = PoolFileNamed(out))
    if (ownPoolFile.empty() || !EqualNoCase(*pool, ownPoolFile))
      return path + " names the pool file " + *pool;
  if (!configPath.empty() && SameFile(out, Resolve(configPath)))
    return path + " names the configuration " + configPath;
  for (const std::string& other : otherOutputs)
    if (!other.empty() && SameFile(out, Resolve(other)))
      return path + " names the same file as " + other;
  return "";
}

}  // namespace kz
