#include "common/journal.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "common/errors.h"
#include "common/files.h"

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

void SyncFile(const std::string& path) {
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

// Copies `from` to `to` byte for byte and flushes the copy.
void CopyFile(const std::string& from, const std::string& to) {
  std::string bytes = ReadFile(from);
  int fd = open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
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

// Removes the copies of an update that never wrote its journal or that
// committed, and the half-written files of writers that died.
void RemoveLeftovers() {
  DIR* d = opendir(".");
  if (!d) return;
  std::vector<std::string> doomed;
  while (dirent* e = readdir(d)) {
    std::string_view name = e->d_name;
    if (EndsWith(name, kUndoSuffix) || IsDeadWritersTemp(name)) doomed.emplace_back(name);
  }
  closedir(d);
  for (const auto& name : doomed) unlink(name.c_str());
}

// Puts back every file the journal lists: a kept copy is renamed over the
// file, a file that did not exist is deleted. Each step can be repeated,
// so a recovery that is itself interrupted is simply run again.
void RollBack() {
  auto lines = ReadLines(kJournalFile);
  for (const auto& line : lines) {
    if (line.size() < 3 || line[1] != ' ') continue;
    std::string name = line.substr(2);
    if (line[0] == '1') {
      std::string copy = name + kUndoSuffix;
      if (rename(copy.c_str(), name.c_str()) != 0 && errno != ENOENT)
        Fail("cannot restore " + name);
    } else if (line[0] == '0') {
      if (unlink(name.c_str()) != 0 && errno != ENOENT) Fail("cannot remove " + name);
    }
  }
  SyncDirectory();
  if (unlink(kJournalFile) != 0 && errno != ENOENT) Fail("cannot remove the journal");
  SyncDirectory();
}

}  // namespace

PoolJournal::PoolJournal(const std::vector<std::string>& files) {
  RecoverPool();
  std::vector<std::string> lines;
  std::vector<std::string> copies;
  try {
    for (const auto& file : files) {
      if (auto found = FindFile(file)) {
        CopyFile(*found, *found + kUndoSuffix);
        copies.push_back(*found + kUndoSuffix);
        lines.push_back("1 " + *found);
      } else {
        lines.push_back("0 " + PathForWrite(file));
      }
    }
    lines.push_back("*END*");
    WriteFileAtomic(kJournalFile, JoinLines(lines));
    SyncDirectory();
  } catch (...) {
    for (const auto& copy : copies) unlink(copy.c_str());
    throw;
  }
}

void PoolJournal::Commit() {
  // Everything the update wrote reaches the disk before the journal goes.
  for (const auto& line : ReadLines(kJournalFile))
    if (line.size() > 2 && line[1] == ' ') SyncFile(line.substr(2));
  SyncDirectory();
  if (unlink(kJournalFile) != 0) Fail("cannot remove the journal");
  done_ = true;
  SyncDirectory();
  RemoveLeftovers();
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
  if (FileExists(kJournalFile)) RollBack();
  RemoveLeftovers();
}

}  // namespace kz
