// The pool's journal: an update of several pool files takes effect whole or
// not at all. Before the update changes anything, the journal KZ-ZUZU.JNL
// notes how to undo each file it may change (a second name for the old
// file, a copy, or the length of a file that only grows); the update then
// writes as usual; removing the journal commits it. A journal found later
// belongs to an update that was interrupted, and what it notes puts the
// pool back exactly as it was before that update.
#pragma once

#include <string>
#include <vector>

namespace kz {

inline constexpr const char* kJournalFile = "KZ-ZUZU.JNL";

// The suffix of the old file kept beside a pool file during an update.
inline constexpr const char* kUndoSuffix = ".UNDO";

// How an update changes one pool file, which decides what undoes it.
enum class FileChange {
  kAppend,           // only appended to: undone by cutting it back to its old length
  kReplace,          // only replaced whole by a rename (WriteFileAtomic) or deleted:
                     // the old file is kept under a second name (a hard link)
  kGrowThenReplace,  // appended to and replaced or deleted by renames: the old
                     // file kept under a second name and its old length noted,
                     // which undoes an append made to it before it went
  kAny,              // anything else (rewritten in place): a copy
};

// One pool file an update may change, and how.
struct JournalFile {
  std::string name;
  FileChange change;
};

// One update of pool files. Use with the pool's lock held (PoolLock).
class PoolJournal {
 public:
  // Notes how to undo each of `files` (a file that does not exist is
  // deleted again) and writes the journal, durably. `newDirectory`, when
  // given, is a directory (one name in the pool directory, not there yet)
  // that the update creates: undoing the update removes it with all it
  // holds. Throws RunTimeError (nothing changed) when it cannot.
  explicit PoolJournal(const std::vector<JournalFile>& files, const std::string& newDirectory = "");

  // The same for files that may change in any way (FileChange::kAny).
  explicit PoolJournal(const std::vector<std::string>& files);

  // Notes a file the update wrote without flushing it (Flush::kByCaller),
  // for Commit to flush.
  void FlushAtCommit(const std::string& file);

  // Makes the update final and durable: the files that were appended to,
  // changed in place or noted by FlushAtCommit are flushed all at once
  // (a thread each), then the directory, then the journal goes, then the
  // kept old files.
  void Commit();

  // Without Commit (a run-time error ended the update): puts the files
  // back as they were before the update.
  ~PoolJournal();

  PoolJournal(const PoolJournal&) = delete;
  PoolJournal& operator=(const PoolJournal&) = delete;

 private:
  std::vector<std::string> flush_;  // files to flush at the commit
  std::vector<std::string> kept_;   // the kept old files (NAME.UNDO)
  bool done_ = false;
};

// Puts back the pool files of an interrupted update (the journal left
// behind) and removes the journal and any left-over copies. Called by
// PoolLock, with the lock held. Throws RunTimeError when it cannot.
void RecoverPool();

// Removes what writers that died left in `folder`, a folder inside the pool
// that pool files are kept in: their half-written NAME.new<pid> files and
// kept NAME.UNDO copies. With the pool's lock held, after RecoverPool (the
// lock's own recovery looks at the pool directory alone).
void RemoveLeftoversIn(const std::string& folder);

}  // namespace kz
