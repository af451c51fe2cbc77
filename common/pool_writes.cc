#include "common/pool_writes.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <optional>

#include "common/files.h"
#include "common/journal.h"
#include "common/parallel.h"
#include "common/pool_lock.h"
#include "common/text.h"

namespace kz {

namespace {

// How the changes touch each file, for the journal: a file only appended
// to, one only replaced or deleted, or one both (appends go in place,
// replacements and deletions by renames and unlinks).
std::vector<JournalFile> ChangedFiles(const std::vector<PoolWrite>& writes) {
  std::vector<JournalFile> files;
  for (const PoolWrite& w : writes) {
    FileChange change = w.kind == PoolWrite::kAppend ? FileChange::kAppend : FileChange::kReplace;
    auto it = std::find_if(files.begin(), files.end(),
                           [&](const JournalFile& f) { return f.name == w.name; });
    if (it == files.end()) files.push_back({w.name, change});
    else if (it->change != change) it->change = FileChange::kGrowThenReplace;
  }
  return files;
}

// Replaces `name` with a second name for the file `source`, which holds
// the same bytes: nothing is written (a source appended to in this change
// is flushed under its new name at the commit). Where that cannot be done
// (no hard links, no such file), the bytes are written, for the journal to
// flush.
void ReplaceWithSame(const std::string& name, const std::string& source, std::string_view bytes,
                     bool sourceGrew, PoolJournal& journal) {
  if (auto from = FindFile(source)) {
    std::string target = PathForWrite(name);
    std::string temp = target + ".new" + std::to_string(getpid());
    if (link(from->c_str(), temp.c_str()) == 0) {
      bool replaced = rename(temp.c_str(), target.c_str()) == 0;
      // A rename onto a second name of the same file leaves both names.
      unlink(temp.c_str());
      if (replaced) {
        if (sourceGrew) journal.FlushAtCommit(name);
        return;
      }
    }
  }
  WriteFileAtomic(name, bytes, Flush::kByCaller);
  journal.FlushAtCommit(name);
}

// The large replacements worth writing at once, a thread each (the disk
// and the system take them faster together), for the changes to rename
// over the old files in their order: none unless two or more. Only a file
// that no other change names is written ahead: what stands under its name
// is the same before the changes as when its turn comes.
std::vector<size_t> LargeFiles(const std::vector<PoolWrite>& writes) {
  constexpr size_t kLarge = size_t{1} << 18;
  std::vector<size_t> large;
  for (size_t i = 0; i < writes.size(); ++i) {
    const PoolWrite& w = writes[i];
    auto named = [&](const PoolWrite& other) { return EqualNoCase(other.name, w.name); };
    if (w.kind == PoolWrite::kReplace && w.sameAs.empty() && w.bytes.size() >= kLarge &&
        std::count_if(writes.begin(), writes.end(), named) == 1)
      large.push_back(i);
  }
  if (large.size() < 2) large.clear();
  return large;
}

// The new files of writes[large[k]], written at once, by the changes' index;
// the disk starts taking each at once, while the rest of the change is made.
std::vector<std::unique_ptr<FileReplacement>> WriteLargeFiles(const std::vector<PoolWrite>& writes,
                                                              const std::vector<size_t>& large) {
  std::vector<std::unique_ptr<FileReplacement>> written(writes.size());
  InParallel(large.size(), [&](size_t k) {
    const PoolWrite& w = writes[large[k]];
    auto file = std::make_unique<FileReplacement>(w.name, Flush::kByCaller);
    file->Write(w.bytes);
    file->StartFlush();
    written[large[k]] = std::move(file);
  });
  return written;
}

}  // namespace

std::vector<PoolWrite> WithoutDeadWrites(std::vector<PoolWrite> writes) {
  auto later = [&](size_t i, const auto& test) {
    return std::any_of(writes.begin() + static_cast<std::ptrdiff_t>(i) + 1, writes.end(), test);
  };
  // A change to a file deleted later is dead, unless a later change takes
  // the file's bytes under a second name.
  auto deletedLater = [&](size_t i) {
    const std::string& name = writes[i].name;
    return writes[i].kind != PoolWrite::kDelete &&
           later(i,
                 [&](const PoolWrite& w) {
                   return w.kind == PoolWrite::kDelete && w.name == name;
                 }) &&
           !later(i, [&](const PoolWrite& w) { return w.sameAs == name; });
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
  // A second name is given only for a file that this change then replaces
  // or deletes: the two names never share a file that is changed in place
  // afterwards.
  for (size_t i = 0; i < writes.size(); ++i) {
    std::string& same = writes[i].sameAs;
    if (!same.empty() && std::none_of(writes.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                                      writes.end(), [&](const PoolWrite& w) {
                                        return w.kind != PoolWrite::kAppend && w.name == same;
                                      }))
      same.clear();
  }
  PoolLock lock;
  // Until Commit, a failed write puts every file back as it was. The large
  // new files are written while the journal is made and flushed: they are
  // no pool file until renamed, and what a writer that died left of them
  // the next lock removes.
  std::optional<PoolJournal> journal;
  std::vector<std::unique_ptr<FileReplacement>> written(writes.size());
  const std::vector<size_t> large = LargeFiles(writes);
  InParallel(large.empty() ? 1 : 2, [&](size_t k) {
    if (k == 0) journal.emplace(ChangedFiles(writes));
    else written = WriteLargeFiles(writes, large);
  });
  std::vector<std::string> grown;  // files appended to so far
  for (size_t i = 0; i < writes.size(); ++i) {
    const PoolWrite& w = writes[i];
    if (written[i]) {
      written[i]->Commit();
      journal->FlushAtCommit(w.name);
      continue;
    }
    switch (w.kind) {
      case PoolWrite::kAppend:
        AppendFile(w.name, w.bytes);
        grown.push_back(w.name);
        break;
      case PoolWrite::kReplace:
        // Flushed together at the commit: the disk takes them in one go.
        if (!w.sameAs.empty()) {
          bool grew = std::find(grown.begin(), grown.end(), w.sameAs) != grown.end();
          ReplaceWithSame(w.name, w.sameAs, w.bytes, grew, *journal);
        } else {
          WriteFileAtomic(w.name, w.bytes, Flush::kByCaller);
          // An empty file has no bytes to flush: the directory's flush at
          // the commit keeps its name.
          if (!w.bytes.empty()) journal->FlushAtCommit(w.name);
        }
        break;
      case PoolWrite::kDelete:
        DeleteFile(w.name);
        break;
    }
  }
  // The bytes are written: a large change's go back to the system while
  // the disk takes the files.
  constexpr size_t kLargeChange = size_t{1} << 20;
  size_t bytes = 0;
  for (const PoolWrite& w : writes) bytes += w.bytes.size();
  InParallel(bytes >= kLargeChange ? 2 : 1, [&](size_t k) {
    if (k == 0) journal->Commit();
    else std::vector<PoolWrite>().swap(writes);
  });
}

}  // namespace kz
