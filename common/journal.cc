#include "common/journal.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <thread>

#include "common/calendar.h"
#include "common/error_log.h"
#include "common/errors.h"
#include "common/files.h"
#include "common/text.h"

namespace kz {

namespace {

[[noreturn]] void Fail(const std::string& what) {
  int err = errno;
  throw RunTimeError(ErrorCodeFromErrno(err), what + ": " + std::strerror(err));
}

// Makes the directory's renames and deletions durable.
void SyncDirectory() {
  int fd = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

// Flushes the file; false (errno set) when the disk did not take it. A
// missing file has nothing to flush.
bool SyncFile(const std::string& path) {
  int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return true;
  bool ok = fsync(fd) == 0;
  int err = errno;
  close(fd);
  errno = err;
  return ok;
}

// Flushes `files` and the directory all at once, a thread each, so that a
// busy disk takes them in one go rather than one after the other. The
// directory need not wait for the files: a rename that reaches the disk
// before its file's bytes is undone by the journal, which is still there.
// Throws RunTimeError when the disk refused a file.
void SyncTogether(std::vector<std::string> files) {
  files.emplace_back(".");
  std::vector<int> refused(files.size(), 0);
  auto sync = [&](size_t i) {
    if (!SyncFile(files[i])) refused[i] = errno ? errno : EIO;
  };
  std::vector<std::thread> threads;
  try {
    for (size_t i = 1; i < files.size(); ++i) threads.emplace_back(sync, i);
  } catch (const std::system_error&) {
    // No more threads: the rest are flushed here, in turn.
  }
  sync(0);
  for (size_t i = threads.size() + 1; i < files.size(); ++i) sync(i);
  for (auto& t : threads) t.join();
  for (size_t i = 0; i + 1 < files.size(); ++i) {
    if (refused[i]) {
      errno = refused[i];
      Fail("cannot write " + files[i]);
    }
  }
}

// Copies `from` to `to` byte for byte and flushes the copy.
void CopyFile(const std::string& from, const std::string& to) {
  std::string bytes = ReadFile(from);
  // Created afresh: a link planted under the copy's name is never followed.
  unlink(to.c_str());
  int fd = open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) Fail("cannot create " + to);
  if (!WriteAll(fd, bytes) || fsync(fd) != 0) {
    int err = errno;
    close(fd);
    unlink(to.c_str());
    errno = err;
    Fail("cannot write " + to);
  }
  close(fd);
}

bool EndsWith(std::string_view s, std::string_view tail) {
  return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

// A file of WriteFileAtomic ("NAME.new<pid>") whose writer is gone.
bool IsDeadWritersTemp(std::string_view name) {
  size_t at = name.rfind(".new");
  if (at == std::string_view::npos || at + 4 == name.size()) return false;
  std::string digits(name.substr(at + 4));
  if (digits.find_first_not_of("0123456789") != std::string::npos || digits.size() > 9)
    return false;
  pid_t pid = static_cast<pid_t>(std::atol(digits.c_str()));
  return pid > 0 && kill(pid, 0) != 0 && errno == ESRCH;
}

// What one look at the pool directory finds: whether an interrupted update
// left its journal (under any case of its name), and the copies of an
// update that never wrote its journal or that committed, and the
// half-written files of writers that died.
struct Leftovers {
  bool journal = false;
  std::vector<std::string> doomed;
};

Leftovers FindLeftovers(const std::string& folder = ".") {
  Leftovers found;
  DIR* d = opendir(folder.c_str());
  if (!d) {
    found.journal = FileExists(kJournalFile);
    return found;
  }
  while (dirent* e = readdir(d)) {
    std::string_view name = e->d_name;
    if (EqualNoCase(name, kJournalFile)) found.journal = true;
    else if (EndsWith(name, kUndoSuffix) || IsDeadWritersTemp(name))
      found.doomed.push_back(folder == "." ? std::string(name) : folder + "/" + std::string(name));
  }
  closedir(d);
  return found;
}

void RemoveLeftovers() {
  for (const auto& name : FindLeftovers().doomed) unlink(name.c_str());
}

// Keeps the old `file` as `kept` for an update that replaces it by a
// rename: a second name for the same file, so nothing is copied; a copy
// where the file system has no hard links.
void KeepOldFile(const std::string& file, const std::string& kept) {
  if (link(file.c_str(), kept.c_str()) == 0) return;
  // No hard links here (EPERM also where another user owns the file).
  if (errno != EPERM && errno != EOPNOTSUPP && errno != EMLINK) Fail("cannot keep " + file);
  CopyFile(file, kept);
}

off_t FileLength(const std::string& path) {
  struct stat st;
  if (stat(path.c_str(), &st) != 0) Fail("cannot read the length of " + path);
  return st.st_size;
}

// A directory name the journal may remove: one plain name in the pool.
bool PlainDirectoryName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos;
}

// Removes `path` and all it holds; false (errno set) when it cannot.
bool RemoveTree(const std::string& path) {
  struct stat st;
  if (lstat(path.c_str(), &st) != 0) return errno == ENOENT;
  if (!S_ISDIR(st.st_mode)) return unlink(path.c_str()) == 0 || errno == ENOENT;
  if (DIR* d = opendir(path.c_str())) {
    bool ok = true;
    while (dirent* e = readdir(d)) {
      std::string name = e->d_name;
      if (name != "." && name != ".." && !RemoveTree(path + "/" + name)) {
        ok = false;
        break;
      }
    }
    int err = errno;
    closedir(d);
    errno = err;
    if (!ok) return false;
  }
  return rmdir(path.c_str()) == 0 || errno == ENOENT;
}

// Undoes the making of the folder `name`. A folder that is not there, or
// whose name the file system cannot hold (ENAMETOOLONG), was never made:
// nothing to undo. One that cannot be removed holds only second names of
// files the other steps put back: the sysop is told once, in the error
// log, and the roll-back goes on.
void UndoNewFolder(const std::string& name) {
  struct stat st;
  if (!PlainDirectoryName(name) || lstat(name.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return;
  if (RemoveTree(name)) return;
  const std::string err = std::strerror(errno);
  AppendErrorLog(ErrorLogEntry(program_invocation_short_name,
                               "cannot remove " + name + " (" + err +
                                   "): the pool is put back; remove " + name + " by hand",
                               LocalNow()) +
                 "\r\n");
}

// Puts back every file the journal lists: a directory the update made is
// removed, a kept old file is renamed over the file, a file that only grew
// is cut back to its old length, a file that did not exist is deleted.
// Each step can be repeated, so a recovery that is itself interrupted is
// simply run again. A step that fails does not stop the others; the first
// such is thrown after them, naming its file, and the journal stays for
// the next program to finish.
void RollBack() {
  auto lines = ReadLines(kJournalFile);
  // A journal without its end never reached the disk whole, so its update
  // had changed nothing yet: the pool changes only once the journal is
  // there whole. Only the journal goes.
  if (lines.empty() || lines.back() != "*END*") {
    if (unlink(kJournalFile) != 0 && errno != ENOENT) Fail("cannot remove the journal");
    SyncDirectory();
    return;
  }
  std::vector<std::string> cut;
  std::string failed;  // the first file not put back, and why
  int failedErrno = 0;
  auto fault = [&](const std::string& name) {
    if (failed.empty()) failed = name + ": " + std::strerror(failedErrno = errno);
  };
  for (const auto& line : lines) {
    if (line.size() < 3 || line[1] != ' ') continue;
    std::string name = line.substr(2);
    if (line[0] == 'D') {
      UndoNewFolder(name);
    } else if (line[0] == '1') {
      std::string copy = name + kUndoSuffix;
      if (rename(copy.c_str(), name.c_str()) != 0 && errno != ENOENT) fault(name);
    } else if (line[0] == '0') {
      if (unlink(name.c_str()) != 0 && errno != ENOENT) fault(name);
    } else if (line[0] == 'L') {
      size_t blank = name.find(' ');
      if (blank == std::string::npos) continue;
      off_t length = static_cast<off_t>(std::atoll(name.substr(0, blank).c_str()));
      name = name.substr(blank + 1);
      struct stat st;
      if (stat(name.c_str(), &st) != 0) {
        if (errno != ENOENT) fault(name);
        continue;
      }
      if (st.st_size > length && truncate(name.c_str(), length) != 0) fault(name);
      else cut.push_back(name);
    }
  }
  for (const auto& name : cut) SyncFile(name);
  SyncDirectory();
  if (!failed.empty())
    throw RunTimeError(ErrorCodeFromErrno(failedErrno),
                       "cannot put back " + failed + "; " + kJournalFile +
                           " and the .UNDO files keep the pool as it was: make the pool "
                           "directory and its files writable by this user (or free the "
                           "disk), then run any program to finish putting it back");
  if (unlink(kJournalFile) != 0 && errno != ENOENT) Fail("cannot remove the journal");
  SyncDirectory();
}

std::vector<JournalFile> AnyChange(const std::vector<std::string>& files) {
  std::vector<JournalFile> all;
  for (const auto& name : files) all.push_back({name, FileChange::kAny});
  return all;
}

}  // namespace

PoolJournal::PoolJournal(const std::vector<std::string>& files) : PoolJournal(AnyChange(files)) {}

PoolJournal::PoolJournal(const std::vector<JournalFile>& files, const std::string& newDirectory) {
  RecoverPool();
  std::vector<std::string> lines;
  if (!newDirectory.empty()) lines.push_back("D " + newDirectory);
  try {
    for (const auto& [file, change] : files) {
      auto found = FindFile(file);
      if (!found) {
        lines.push_back("0 " + PathForWrite(file));
        if (change != FileChange::kReplace) flush_.push_back(PathForWrite(file));
        continue;
      }
      if (change == FileChange::kAppend) {
        lines.push_back("L " + std::to_string(FileLength(*found)) + " " + *found);
        flush_.push_back(*found);
        continue;
      }
      std::string kept = *found + kUndoSuffix;
      if (change == FileChange::kGrowThenReplace) {
        // Put back first, then cut back to the length it had.
        KeepOldFile(*found, kept);
        kept_.push_back(kept);
        lines.push_back("1 " + *found);
        lines.push_back("L " + std::to_string(FileLength(*found)) + " " + *found);
        continue;
      }
      if (change == FileChange::kReplace) {
        KeepOldFile(*found, kept);
      } else {
        CopyFile(*found, kept);
        flush_.push_back(*found);
      }
      kept_.push_back(kept);
      lines.push_back("1 " + *found);
    }
    lines.push_back("*END*");
    // The kept files' names and the journal reach the disk before any pool
    // file changes, flushed together: a journal whose name reached the disk
    // without its lines undoes nothing, and nothing had changed.
    WriteFileAtomic(kJournalFile, JoinLines(lines), Flush::kByCaller);
    SyncTogether({kJournalFile});
  } catch (...) {
    for (const auto& kept : kept_) unlink(kept.c_str());
    throw;
  }
}

void PoolJournal::FlushAtCommit(const std::string& file) {
  std::string path = PathForWrite(file);
  if (std::find(flush_.begin(), flush_.end(), path) == flush_.end()) flush_.push_back(path);
}

void PoolJournal::Commit() {
  // Everything the update wrote reaches the disk before the journal goes,
  // flushed at once once all is written.
  SyncTogether(flush_);
  if (unlink(kJournalFile) != 0) Fail("cannot remove the journal");
  done_ = true;
  // The journal's removal is durable before the old files go, so that no
  // crash finds a journal without them.
  SyncDirectory();
  for (const auto& kept : kept_) unlink(kept.c_str());
}

PoolJournal::~PoolJournal() {
  if (done_) return;
  try {
    RollBack();
    RemoveLeftovers();
  } catch (...) {
    // The journal stays; the next program to lock the pool puts it back.
  }
}

void RecoverPool() {
  // One scan: a rollback renames kept copies back and makes no new ones,
  // so what the scan doomed can go after it.
  Leftovers found = FindLeftovers();
  if (found.journal) RollBack();
  for (const auto& name : found.doomed) unlink(name.c_str());
}

void RemoveLeftoversIn(const std::string& folder) {
  for (const auto& name : FindLeftovers(folder).doomed) unlink(name.c_str());
}

}  // namespace kz
