#include "common/pool_writes.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "common/files.h"
#include "common/journal.h"
#include "common/pool_lock.h"

namespace kz {

namespace {

// How the changes touch each file, for the journal: a file only appended
// to, one only replaced or deleted, or one both appended to and replaced.
std::vector<JournalFile> ChangedFiles(const std::vector<PoolWrite>& writes) {
  std::vector<JournalFile> files;
  for (const PoolWrite& w : writes) {
    FileChange change = w.kind == PoolWrite::kAppend ? FileChange::kAppend : FileChange::kReplace;
    auto it = std::find_if(files.begin(), files.end(),
                           [&](const JournalFile& f) { return f.name == w.name; });
    if (it == files.end()) files.push_back({w.name, change});
    else if (it->change != change) it->change = FileChange::kAny;
  }
  return files;
}

// Replaces `name` with a second name for the file `source`, which holds
// the same bytes: nothing is written. Where that cannot be done (no hard
// links, no such file), the bytes are written, for the journal to flush.
void ReplaceWithSame(const std::string& name, const std::string& source, std::string_view bytes,
                     PoolJournal& journal) {
  if (auto from = FindFile(source)) {
    std::string target = PathForWrite(name);
    std::string temp = target + ".new" + std::to_string(getpid());
    if (link(from->c_str(), temp.c_str()) == 0) {
      bool replaced = rename(temp.c_str(), target.c_str()) == 0;
      // A rename onto a second name of the same file leaves both names.
      unlink(temp.c_str());
      if (replaced) return;
    }
  }
  WriteFileAtomic(name, bytes, Flush::kByCaller);
  journal.FlushAtCommit(name);
}

}  // namespace

std::vector<PoolWrite> WithoutDeadWrites(std::vector<PoolWrite> writes) {
  auto deletedLater = [&](size_t i) {
    return writes[i].kind != PoolWrite::kDelete &&
           std::any_of(writes.begin() + static_cast<std::ptrdiff_t>(i) + 1, writes.end(),
                       [&](const PoolWrite& w) {
                         return w.kind == PoolWrite::kDelete && w.name == writes[i].name;
                       });
  };
  // Moved down in place: a large update's bytes are never held twice.
  size_t kept = 0;
  for (size_t i = 0; i < writes.size(); ++i) {
    if (deletedLater(i)) continue;
    if (kept != i) writes[kept] = std::move(writes[i]);
    ++kept;
  }
  writes.resize(kept);
  return writes;
}

void ApplyPoolWrites(std::vector<PoolWrite> all) {
  std::vector<PoolWrite> writes = WithoutDeadWrites(std::move(all));
  PoolLock lock;
  // Until Commit, a failed write puts every file back as it was.
  PoolJournal journal(ChangedFiles(writes));
  for (const PoolWrite& w : writes) {
    switch (w.kind) {
      case PoolWrite::kAppend:
        AppendFile(w.name, w.bytes);
        break;
      case PoolWrite::kReplace:
        // Flushed together at the commit: the disk takes them in one go.
        if (!w.sameAs.empty()) {
          ReplaceWithSame(w.name, w.sameAs, w.bytes, journal);
        } else {
          WriteFileAtomic(w.name, w.bytes, Flush::kByCaller);
          journal.FlushAtCommit(w.name);
        }
        break;
      case PoolWrite::kDelete:
        DeleteFile(w.name);
        break;
    }
  }
  journal.Commit();
}

}  // namespace kz
