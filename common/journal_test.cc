#include "common/journal.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>

#include "common/calendar.h"
#include "common/errors.h"
#include "common/files.h"
#include "common/log_block.h"
#include "common/pool_lock.h"
#include "common/records.h"
#include "common/test_dir.h"
#include "common/test_process.h"
#include "common/week_now.h"

namespace kz {
namespace {

using Snapshot = std::map<std::string, std::string>;  // file name -> bytes

// Standings of forty players; the update adds the computer, so that the
// standings written later in the update are the largest files.
std::vector<Pair> Standings(bool withComputer) {
  std::vector<Pair> pairs;
  for (int i = 0; i < 40; ++i) pairs.push_back({"PLAYER " + std::to_string(i), " 20"});
  if (withComputer) pairs.push_back({"SYSOP's Computer!", " 2"});
  return pairs;
}

// A pool in the middle of week 5, its results due.
void WritePoolBefore(const TestDir& dir) {
  dir.Write("WEEK.NOW", " 5 \r\nNEED UPDATE\r\n 9 \r\n");
  dir.Write("KZ-ZUZU.DAT", PairsText(Standings(false)));
  dir.Write("WEEKLY.DAT", PairsText({{"MARY JONES", " 9"}, {"JOHN SMITH", " 8"}}));
  dir.Write("WEEKLY.WIN", PairsText({{"MARY JONES", " 2"}, {"JOHN SMITH", "1"}}));
  dir.Write("WEEK5.DAT", PairsText({{"JOHN SMITH", "1212"}, {"MARY JONES", "2211"}}));
  dir.Write("WEEK6.DAT", "");
  dir.Write("KZ-ZUZU.LOG",
            "JOHN SMITH Updating Zuzu on 09-05-2024 20:00:00  *WEEK*= 4\r\n"
            "\r\n*END*\r\n");
}

const std::vector<std::string> kUpdateFiles = {
    "WEEK.NOW",   "KZ-ZUZU.DAT", "WORK.DAT",  "WEEK.DAT",  "WEEKLY.DAT", "WEEKLY.WIN",
    "WEEKLY.WWW", "KZ-ZUZU.LOG", "POOL5.BAK", "WEEK5.BAK", "WEEK5.DAT",  "WEEK6.DAT"};

// The steps of a weekly update in the order the door takes them: an
// append, new files, rewrites, deletions, and WEEK.NOW last.
void UpdateSteps() {
  AppendLogBlock("JOHN SMITH Updating Zuzu on 09-12-2024 20:00:00  *WEEK*= 5",
                 {"game one  1", "game two  2"});
  AppendRecord("WEEK5.DAT", "SYSOP's Computer!", "1122");
  WritePairs("WORK.DAT", Standings(true));
  WritePairs("WEEK.DAT", {{"JOHN SMITH", " 3"}, {"MARY JONES", " 1"}, {"SYSOP's Computer!", " 2"}});
  CopyRecords("KZ-ZUZU.DAT", "POOL5.BAK");
  CopyRecords("WEEK5.DAT", "WEEK5.BAK");
  WritePairs("KZ-ZUZU.DAT", Standings(true));
  WritePairs("WEEKLY.DAT",
             {{"JOHN SMITH", " 3"}, {"SYSOP's Computer!", " 2"}, {"MARY JONES", " 1"}});
  WriteFileAtomic("WEEKLY.WWW", ReadFile("WEEKLY.WIN"));
  WritePairs("WEEKLY.WIN", {{"MARY JONES", " 2"}, {"JOHN SMITH", " 2"}});
  DeleteFile("WEEK5.DAT");
  DeleteFile("WEEK.DAT");
  DeleteFile("WORK.DAT");
  WriteWeekNow({" 6 ", WeekStatus::kUserUpdated, " 1 "});
}

void JournalledUpdate() {
  PoolLock lock;
  PoolJournal journal(kUpdateFiles);
  UpdateSteps();
  journal.Commit();
}

// The same update with each file's change named, as the weekly update
// names them: the log only grows (kept as its length), the picks file is
// appended to and deleted (a copy), the rest are replaced or deleted
// (second names for the old files).
void UpdateWithNamedChanges() {
  std::vector<JournalFile> files;
  for (const auto& name : kUpdateFiles)
    files.push_back({name, name == "KZ-ZUZU.LOG" ? FileChange::kAppend
                           : name == "WEEK5.DAT" ? FileChange::kAny
                                                 : FileChange::kReplace});
  PoolLock lock;
  PoolJournal journal(files);
  UpdateSteps();
  journal.Commit();
}

using Update = void (*)();

// The pool as a finished update leaves it, worked out once without the journal.
Snapshot PoolAfter() {
  TestDir dir;
  WritePoolBefore(dir);
  UpdateSteps();
  return PoolFilesNow();
}

Snapshot PoolBefore() {
  TestDir dir;
  WritePoolBefore(dir);
  return PoolFilesNow();
}

TEST(PoolJournal, CommittedUpdateLeavesOnlyTheNewPool) {
  Snapshot after = PoolAfter();
  for (Update update : {JournalledUpdate, UpdateWithNamedChanges}) {
    TestDir dir;
    WritePoolBefore(dir);
    update();
    EXPECT_EQ(PoolFilesNow(), after);
  }
}

// A run-time error half-way (an unreadable file, say) puts every file back.
TEST(PoolJournal, ErrorHalfWayPutsEveryFileBack) {
  Snapshot before = PoolBefore();
  for (int stop = 0; stop < 14; ++stop) {
    TestDir dir;
    WritePoolBefore(dir);
    try {
      PoolLock lock;
      PoolJournal journal(kUpdateFiles);
      int step = 0;
      auto maybeFail = [&] {
        if (step++ == stop) throw RunTimeError(53, "injected");
      };
      AppendLogBlock("X  *WEEK*= 5", {});
      maybeFail();
      AppendRecord("WEEK5.DAT", "SYSOP's Computer!", "1122");
      maybeFail();
      WritePairs("WORK.DAT", {{"A", " 1"}});
      maybeFail();
      WritePairs("KZ-ZUZU.DAT", {{"A", " 1"}});
      maybeFail();
      CopyRecords("WEEK5.DAT", "WEEK5.BAK");
      maybeFail();
      DeleteFile("WEEK5.DAT");
      maybeFail();
      DeleteFile("WEEKLY.WIN");
      maybeFail();
      WriteWeekNow({" 6 ", WeekStatus::kUserUpdated, " 1 "});
      maybeFail();
      journal.Commit();
    } catch (const RunTimeError&) {
    }
    if (stop < 8) {
      EXPECT_EQ(PoolFilesNow(), before) << "stopped after step " << stop;
    }
  }
}

// A file the sysop copied in lower case is kept and put back under its own name.
TEST(PoolJournal, FileFoundInAnotherCaseIsPutBack) {
  TestDir dir;
  dir.Write("kz-zuzu.dat", "\"A\",\" 1\"\r\n");
  {
    PoolJournal journal({"KZ-ZUZU.DAT"});
    WritePairs("KZ-ZUZU.DAT", {{"B", " 2"}});
  }
  EXPECT_EQ(PoolFilesNow(), (Snapshot{{"kz-zuzu.dat", "\"A\",\" 1\"\r\n"}}));
}

int KillRuns() {
  const char* runs = getenv("KZ_KILL_RUNS");
  return runs ? atoi(runs) : 120;
}

// SIGKILL at random instants of the update (and of the recovery after an
// earlier kill): whoever takes the lock next finds the pool exactly as it
// was before the update or exactly as after it, never anything between.
void KillAtAnyInstant(Update update) {
  Snapshot before = PoolBefore(), after = PoolAfter();
  double full = 0;
  {
    TestDir dir;
    WritePoolBefore(dir);
    double start = SteadySeconds();
    update();
    full = SteadySeconds() - start;
  }
  std::mt19937 random(12345);
  int sawBefore = 0, sawAfter = 0;
  const int runs = KillRuns();
  for (int run = 0; run < runs; ++run) {
    TestDir dir;
    WritePoolBefore(dir);
    // Kill the update; on every other run kill the recovery too.
    int kills = run % 2 ? 2 : 1;
    for (int k = 0; k < kills; ++k) {
      pid_t child = StartChild(k == 0 ? std::function<void()>(update)
                                      : std::function<void()>([] { PoolLock lock; }));
      useconds_t delay = std::uniform_int_distribution<useconds_t>(
          0, static_cast<useconds_t>(full * 1.1e6))(random);
      usleep(delay);
      kill(child, SIGKILL);
      WaitChild(child);
    }
    { PoolLock lock; }
    Snapshot now = PoolFilesNow();
    if (now == before) ++sawBefore;
    else if (now == after) ++sawAfter;
    else {
      ADD_FAILURE() << "run " << run << ": the pool is neither as before nor as after";
      for (const auto& [name, bytes] : now)
        if (!before.count(name) || before[name] != bytes) ADD_FAILURE() << "  differs: " << name;
      break;
    }
  }
  testing::Test::RecordProperty("killsBefore", sawBefore);
  testing::Test::RecordProperty("killsAfter", sawAfter);
  printf("kill runs %d: %d as before, %d as after (update takes %.1f ms)\n", runs, sawBefore,
         sawAfter, full * 1e3);
  EXPECT_EQ(sawBefore + sawAfter, runs);
}

TEST(PoolJournal, KillAtAnyInstantLeavesBeforeOrAfter) { KillAtAnyInstant(JournalledUpdate); }

TEST(PoolJournal, KillAtAnyInstantWithNamedChangesLeavesBeforeOrAfter) {
  KillAtAnyInstant(UpdateWithNamedChanges);
}

// A file-size limit, set at every size in turn, makes some write of the
// update fail part-way (as a full disk does): the pool is as before.
TEST(PoolJournal, WriteErrorAtAnySizeLeavesThePoolAsBefore) {
  Snapshot before = PoolBefore(), after = PoolAfter();
  size_t largest = 0;
  for (const auto& [name, bytes] : after) largest = std::max(largest, bytes.size());
  int failed = 0;
  for (rlim_t limit = 0; limit <= largest + 3; limit += 3) {
    TestDir dir;
    WritePoolBefore(dir);
    pid_t child = StartChild([limit] {
      signal(SIGXFSZ, SIG_IGN);
      rlimit r{limit, limit};
      setrlimit(RLIMIT_FSIZE, &r);
      (limit % 2 ? UpdateWithNamedChanges : JournalledUpdate)();
    });
    int status = WaitChild(child);
    { PoolLock lock; }
    Snapshot now = PoolFilesNow();
    if (ExitedCleanly(status)) {
      EXPECT_EQ(now, after) << "limit " << limit;
    } else {
      ++failed;
      EXPECT_EQ(now, before) << "limit " << limit;
    }
  }
  EXPECT_GT(failed, 0);
}

// A real full disk (a small tmpfs; needs root, skipped otherwise): filled
// to every few bytes of free space, the update either completes or leaves
// the pool as before.
TEST(PoolJournal, FullDiskLeavesThePoolAsBeforeOrAfter) {
  if (geteuid() != 0) GTEST_SKIP() << "mounting a small tmpfs needs root";
  Snapshot before = PoolBefore(), after = PoolAfter();
  TestDir dir;
  if (mount("tmpfs", dir.path().c_str(), "tmpfs", 0, "size=256k") != 0)
    GTEST_SKIP() << "cannot mount tmpfs here";
  std::filesystem::current_path(dir.path());  // onto the new mount
  int failed = 0, done = 0;
  for (int spare = 0; spare < 40 && done < 3; ++spare) {
    for (const auto& e : std::filesystem::directory_iterator(".")) std::filesystem::remove(e);
    WritePoolBefore(dir);
    // Fill the disk, then give back `spare` pages.
    {
      int fd = open("FILLER", O_WRONLY | O_CREAT, 0644);
      std::string block(4096, 'x');
      while (write(fd, block.data(), block.size()) > 0) {
      }
      off_t size = lseek(fd, 0, SEEK_END);
      ASSERT_EQ(ftruncate(fd, std::max<off_t>(0, size - off_t{spare} * 4096)), 0);
      close(fd);
    }
    pid_t child = StartChild(spare % 2 ? UpdateWithNamedChanges : JournalledUpdate);
    int status = WaitChild(child);
    { PoolLock lock; }
    Snapshot now = PoolFilesNow();
    now.erase("FILLER");
    if (ExitedCleanly(status)) {
      ++done;
      EXPECT_EQ(now, after) << spare << " pages free";
    } else {
      ++failed;
      EXPECT_EQ(now, before) << spare << " pages free";
    }
  }
  std::filesystem::current_path("/");
  umount(dir.path().c_str());
  EXPECT_GT(failed, 0);
  EXPECT_GT(done, 0);
}

// A journal whose end never reached the disk belongs to an update that had
// changed nothing yet: it goes, and every file stays as it is, even one its
// torn lines would cut back.
TEST(PoolJournal, AJournalWithoutItsEndChangesNothing) {
  for (const std::string& journal : {std::string(), std::string("L 5 KZ-ZUZU.LOG\r\n"),
                                     std::string("1 KZ-ZUZU.DAT\r\nL 5 KZ-Z")}) {
    TestDir dir;
    dir.Write("KZ-ZUZU.LOG", "a log of some length\r\n");
    dir.Write("KZ-ZUZU.DAT", "\"A\",\" 1\"\r\n");
    dir.Write("KZ-ZUZU.DAT.UNDO", "\"A\",\" 0\"\r\n");
    dir.Write("KZ-ZUZU.JNL", journal);
    RecoverPool();
    EXPECT_EQ(dir.Read("KZ-ZUZU.LOG"), "a log of some length\r\n") << journal;
    EXPECT_EQ(dir.Read("KZ-ZUZU.DAT"), "\"A\",\" 1\"\r\n") << journal;
    EXPECT_EQ(dir.Read("KZ-ZUZU.JNL"), "<missing>") << journal;
    EXPECT_EQ(dir.Read("KZ-ZUZU.DAT.UNDO"), "<missing>") << journal;
  }
}

}  // namespace
}  // namespace kz

namespace kz {
namespace {

TEST(PoolJournal, LeftoversInAFolderOfThePoolGoAndNothingElse) {
  TestDir dir;
  std::filesystem::create_directory("SUB");
  pid_t gone = fork();
  if (gone == 0) _exit(0);
  waitpid(gone, nullptr, 0);
  const std::string dead = "SUB/A.LWK.new" + std::to_string(gone);
  const std::string live = "SUB/B.LWK.new" + std::to_string(getpid());
  for (const std::string& name : {dead, live, std::string("SUB/C.LWK.UNDO"),
                                  std::string("SUB/D.LWK"), std::string("SUB/E.new")})
    dir.Write(name, "x");
  RemoveLeftoversIn("SUB");
  EXPECT_FALSE(FileExists(dead));
  EXPECT_FALSE(FileExists("SUB/C.LWK.UNDO"));
  EXPECT_TRUE(FileExists(live));  // a writer still at work
  EXPECT_TRUE(FileExists("SUB/D.LWK"));
  EXPECT_TRUE(FileExists("SUB/E.new"));
  RemoveLeftoversIn("MISSING");  // no folder: nothing to do
}

}  // namespace
}  // namespace kz
