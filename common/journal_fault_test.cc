// The journal's roll-back when one of its undo steps fails: a folder that
// could never have been made is nothing to undo; a folder that cannot be
// removed is told once and blocks nothing; a pool file that cannot be put
// back is named with what to do, and the next run finishes the roll-back.
// The failures stand in for the C library's calls (as root no permission
// is ever refused): a program of its own.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>

#include "common/errors.h"
#include "common/journal.h"
#include "common/pool_lock.h"
#include "common/test_dir.h"

namespace {

// The call that fails, the path it fails for, and how.
std::string failingCall, failingPath;
int failingErrno = 0;

template <typename F>
F Real(const char* name) {
  return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

bool Fails(const char* call, const char* path) {
  if (failingCall != call || failingPath != path) return false;
  errno = failingErrno;
  return true;
}

}  // namespace

extern "C" {

int rmdir(const char* path) noexcept {
  return Fails("rmdir", path) ? -1 : Real<int (*)(const char*)>("rmdir")(path);
}

int rename(const char* from, const char* to) noexcept {
  return Fails("rename", to) ? -1 : Real<int (*)(const char*, const char*)>("rename")(from, to);
}

int unlink(const char* path) noexcept {
  return Fails("unlink", path) ? -1 : Real<int (*)(const char*)>("unlink")(path);
}

int truncate(const char* path, off_t length) noexcept {
  return Fails("truncate", path) ? -1 : Real<int (*)(const char*, off_t)>("truncate")(path, length);
}

}  // extern "C"

namespace kz {
namespace {

using Snapshot = std::map<std::string, std::string>;

// Every plain file of the pool directory but the lock, and the folders.
Snapshot Pool() {
  Snapshot s;
  for (const auto& e : std::filesystem::directory_iterator(".")) {
    std::string name = e.path().filename();
    if (name == kPoolLockFile) continue;
    s[name] = e.is_directory() ? "<folder>" : ReadFile(name);
  }
  return s;
}

// A pool of four files: one replaced, one appended to, one new, and one
// moved into a new folder, as new-season and the update change them.
void WritePool(const TestDir& dir) {
  dir.Write("KZ-ZUZU.DAT", "\"ANN\",\" 6\"\r\n");
  dir.Write("KZ-ZUZU.LOG", "a block\r\n");
  dir.Write("WEEK.NOW", " 3 \r\nCOMMENT\r\n 2 \r\n");
}

// The changes, journalled with the folder `folder`; ends by throwing, as
// a failed step does, so that the journal rolls them back.
void FailedChange(const std::string& folder) {
  PoolJournal journal({{"KZ-ZUZU.DAT", FileChange::kReplace},
                       {"KZ-ZUZU.LOG", FileChange::kAppend},
                       {"WEEK6.DAT", FileChange::kReplace},
                       {"WEEK.NOW", FileChange::kReplace}},
                      folder);
  WriteFileAtomic("KZ-ZUZU.DAT", "\"ANN\",\" 9\"\r\n");
  AppendFile("KZ-ZUZU.LOG", "another block\r\n");
  WriteFileAtomic("WEEK6.DAT", "");
  if (mkdir(folder.c_str(), 0755) != 0)
    throw RunTimeError(kBadFileName, "cannot create the folder: " + std::string(strerror(errno)));
  if (::rename("WEEK.NOW", (folder + "/WEEK.NOW").c_str()) != 0)
    throw RunTimeError(kPermissionDenied, "cannot move WEEK.NOW");
  throw RunTimeError(kPermissionDenied, "the change failed");
}

TEST(JournalRollBack, AFolderThatCouldNeverBeMadeIsNothingToUndo) {
  TestDir dir;
  WritePool(dir);
  const Snapshot before = Pool();
  const std::string tooLong = "SEASON-" + std::string(249, 'B');  // 256 characters
  EXPECT_THROW(FailedChange(tooLong), RunTimeError);
  EXPECT_EQ(Pool(), before);  // no journal, no undo file left
  EXPECT_NO_THROW({ PoolLock lock; });
}

TEST(JournalRollBack, AFolderThatCannotBeRemovedIsToldOnceAndBlocksNothing) {
  for (int err : {EACCES, ENOSPC, EBUSY}) {
    SCOPED_TRACE(strerror(err));
    TestDir dir;
    WritePool(dir);
    Snapshot before = Pool();
    failingCall = "rmdir", failingPath = "SEASON-X", failingErrno = err;
    EXPECT_THROW(FailedChange("SEASON-X"), RunTimeError);
    failingCall.clear();
    Snapshot after = Pool();
    // Every pool file back; the folder stays, with the log saying so.
    const std::string log = after["KZ-ZUZU.ERR"];
    EXPECT_NE(log.find("cannot remove SEASON-X (" + std::string(strerror(err)) +
                       "): the pool is put back; remove SEASON-X by hand"),
              std::string::npos)
        << log;
    EXPECT_EQ(after["SEASON-X"], "<folder>");
    after.erase("KZ-ZUZU.ERR");
    after.erase("SEASON-X");
    EXPECT_EQ(after, before);
    { PoolLock lock; }  // nothing left for the next program to undo, or to say
    EXPECT_EQ(dir.Read("KZ-ZUZU.ERR"), log);
  }
}

TEST(JournalRollBack, APoolFileThatCannotBePutBackIsNamedAndTheNextRunFinishes) {
  struct Case {
    const char* call;
    const char* path;
    int err;
  } cases[] = {
      {"rename", "KZ-ZUZU.DAT", EACCES},  // the kept standings renamed back
      {"rename", "KZ-ZUZU.DAT", ENOSPC},
      {"truncate", "KZ-ZUZU.LOG", EACCES},  // the log cut back
      {"unlink", "WEEK6.DAT", EACCES},      // the new file deleted
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.call) + " " + c.path + " " + strerror(c.err));
    TestDir dir;
    WritePool(dir);
    const Snapshot before = Pool();
    failingCall = c.call, failingPath = c.path, failingErrno = c.err;
    EXPECT_THROW(FailedChange("SEASON-X"), RunTimeError);
    // The next program is told which file and what to do, and changes nothing.
    try {
      PoolLock lock;
      ADD_FAILURE() << "the pool was locked with a roll-back unfinished";
    } catch (const RunTimeError& e) {
      EXPECT_NE(std::string(e.what()).find(std::string("cannot put back ") + c.path + ": " +
                                           strerror(c.err)),
                std::string::npos)
          << e.what();
      EXPECT_NE(std::string(e.what()).find("KZ-ZUZU.JNL"), std::string::npos) << e.what();
    }
    failingCall.clear();
    { PoolLock lock; }  // the fault mended, the roll-back finishes
    Snapshot after = Pool();
    after.erase("KZ-ZUZU.ERR");
    EXPECT_EQ(after, before);
  }
}

}  // namespace
}  // namespace kz
