// The pool's journal: an update of several pool files takes effect whole or
// not at all. Before the update changes anything, a copy of every file it
// may change is kept beside it and the journal KZ-ZUZU.JNL lists them; the
// update then writes as usual; removing the journal commits it. A journal
// found later belongs to an update that was interrupted, and the copies
// put the pool back exactly as it was before that update.
#pragma once

#include <string>
#include <vector>

namespace kz {

inline constexpr const char* kJournalFile = "KZ-ZUZU.JNL";

// The suffix of the copy kept beside a pool file during an update.
inline constexpr const char* kUndoSuffix = ".UNDO";

// One update of pool files. Use with the pool's lock held (PoolLock).
class PoolJournal {
 public:
  // Keeps a copy of each of `files` that exists, notes the ones that do
  // not, and writes the journal. Throws RunTimeError (nothing changed) when
  // it cannot.
  explicit PoolJournal(const std::vector<std::string>& files);

  // Makes the update final: the journal goes, then the copies.
  void Commit();

  // Without Commit (a run-time error ended the update): puts the files
  // back as they were before the update.
  ~PoolJournal();

  PoolJournal(const PoolJournal&) = delete;
  PoolJournal& operator=(const PoolJournal&) = delete;

 private:
  bool done_ = false;
};

// Puts back the pool files of an interrupted update (the journal left
// behind) and removes the journal and any left-over copies. Called by
// PoolLock, with the lock held. Throws RunTimeError when it cannot.
void RecoverPool();

}  // namespace kz
