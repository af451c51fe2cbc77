#include "common/pool_lock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <poll.h>

#include <fcntl.h>

#include <atomic>
#include <string>
#include <vector>

#include "common/calendar.h"
#include "common/errors.h"
#include "common/files.h"
#include "common/journal.h"
#include "common/test_dir.h"
#include "common/test_process.h"
#include "common/text.h"

namespace kz {
namespace {

// A pipe a child writes one byte to when it has reached a point.
struct Signal {
  int fds[2];
  Signal() { EXPECT_EQ(pipe(fds), 0); }
  ~Signal() {
    close(fds[0]);
    close(fds[1]);
  }
  void Give() { EXPECT_EQ(write(fds[1], "x", 1), 1); }
  void Await() {
    char c;
    EXPECT_EQ(read(fds[0], &c, 1), 1);
  }
};

// Starts a process that takes the pool's lock and keeps it until killed;
// returns once it holds the lock.
pid_t StartLockHolder() {
  Signal locked;
  pid_t holder = StartChild([&] {
    PoolLock lock;
    locked.Give();
    pause();
  });
  locked.Await();
  return holder;
}

// Read-modify-write of one counter by racing processes: with the lock held
// around each step no increment is lost.
TEST(PoolLock, RacingReadModifyWritesLoseNothing) {
  TestDir dir;
  dir.Write("COUNT", "0");
  constexpr int kProcesses = 8, kSteps = 100;
  std::vector<pid_t> children;
  for (int p = 0; p < kProcesses; ++p)
    children.push_back(StartChild([] {
      for (int i = 0; i < kSteps; ++i) {
        PoolLock lock;
        int64_t n = ScoreValue(ReadFile("COUNT"));
        WriteFileAtomic("COUNT", std::to_string(n + 1));
      }
    }));
  for (pid_t c : children) EXPECT_TRUE(ExitedCleanly(WaitChild(c)));
  EXPECT_EQ(dir.Read("COUNT"), std::to_string(kProcesses * kSteps));
}

// A holder that never lets go makes the wait run out with a clear error
// (not a hang); a holder that is killed frees the lock at once.
TEST(PoolLock, WaitIsBoundedAndAKilledHolderFreesTheLock) {
  TestDir dir;
  pid_t holder = StartLockHolder();
  double start = SteadySeconds();
  try {
    PoolLock lock(0.3);
    ADD_FAILURE() << "got the lock while another process held it";
  } catch (const RunTimeError& e) {
    EXPECT_EQ(e.code, kPermissionDenied);
  }
  double waited = SteadySeconds() - start;
  EXPECT_GE(waited, 0.3);
  EXPECT_LT(waited, 2.0);

  kill(holder, SIGKILL);
  WaitChild(holder);
  start = SteadySeconds();
  PoolLock lock(5);
  EXPECT_LT(SteadySeconds() - start, 1.0);
  EXPECT_TRUE(HoldsPoolLock());
}

// A program whose handler notes an ending signal gives up waiting for the
// lock at once, however long it would have waited.
TEST(PoolLock, AnEndingSignalEndsTheWait) {
  TestDir dir;
  pid_t holder = StartLockHolder();
  Signal waiting;
  pid_t waiter = StartChild([&] {
    struct sigaction sa {};
    sa.sa_handler = [](int) { NoteEndSignal(); };
    sigaction(SIGTERM, &sa, nullptr);
    waiting.Give();
    try {
      PoolLock lock(30);
    } catch (const RunTimeError&) {
      _exit(7);
    }
  });
  waiting.Await();
  usleep(100000);  // into the wait
  double start = SteadySeconds();
  kill(waiter, SIGTERM);
  int status = WaitChild(waiter);
  EXPECT_LT(SteadySeconds() - start, 1.0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 7);
  kill(holder, SIGKILL);
  WaitChild(holder);
}

// A wait for a held lock is told once, after the notice time, and its end
// names the pool as busy, with the holder's pid; a lock taken at once is
// never told.
TEST(PoolLock, ABusyPoolIsToldOnceAndNamedWithItsHolder) {
  TestDir dir;
  setenv(kPoolLockScaleVariable, "0.2", 1);  // the notice after 0.2 s
  int notices = 0;
  double toldAfter = -1, start = SteadySeconds();
  PoolWaitNotice notice([&] {
    ++notices;
    toldAfter = SteadySeconds() - start;
  });
  pid_t holder = StartLockHolder();
  start = SteadySeconds();
  try {
    PoolLock lock(2);  // scaled: 0.4 s
    ADD_FAILURE() << "got the lock while another process held it";
  } catch (const RunTimeError& e) {
    EXPECT_EQ(e.code, kPermissionDenied);
    EXPECT_EQ(std::string(e.what()),
              "the pool is busy: KZ-ZUZU.LCK is held by another program "
              "(pid " +
                  std::to_string(holder) + ")");
  }
  EXPECT_EQ(notices, 1);
  EXPECT_GE(toldAfter, 0.2);
  EXPECT_LT(toldAfter, 0.4);
  kill(holder, SIGKILL);
  WaitChild(holder);
  { PoolLock free; }
  EXPECT_EQ(notices, 1);
  unsetenv(kPoolLockScaleVariable);
  EXPECT_EQ(PoolBusyText(std::nullopt), "the pool is busy: KZ-ZUZU.LCK is held by another program");
}

// Starts a real program of the build in the current directory with the
// lock waits scaled down, its standard output and error into files.
pid_t StartProgram(const std::string& name, const std::string& out) {
  fflush(nullptr);
  pid_t pid = fork();
  if (pid == 0) {
    int null = open("/dev/null", O_RDONLY);
    int o = open((out + ".out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    int e = open((out + ".err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(null, 0);
    dup2(o, 1);
    dup2(e, 2);
    setenv(kPoolLockScaleVariable, "0.03", 1);  // told at once, given up after 0.9 s
    setenv("KZ_MAINT_PAUSE_SCALE", "0", 1);
    std::string exe = std::string(KZ_BUILD_DIR) + "/" + name;
    execl(exe.c_str(), exe.c_str(), "POOL.CFG", static_cast<char*>(nullptr));
    _exit(127);
  }
  return pid;
}

// KZ-MAINT and KZ-BULL on a pool whose lock a third program keeps: each
// says on its screen that it waits, then reports the busy pool with the
// holder's pid (KZ-MAINT on its screen and standard error, KZ-BULL in the
// error log); neither changes a file of the pool.
TEST(PoolLock, TwoProgramsOnABusyPoolSayTheyWaitThenWhy) {
  TestDir dir;
  std::string cfg =
      "0\r\nDOOR.SYS\r\nSYSOP\r\nBBS\r\nB.ASC\r\nB.ANS\r\n1\r\n17\r\nTRUST\r\n"
      "TUESDAY\r\nSUNDAY\r\nNO\r\nCOMMENT\r\n";
  dir.Write("POOL.CFG", cfg);
  dir.Write("WEEK.NOW", " 3 \r\nUSER UPDATED\r\n 2 \r\n");
  pid_t holder = StartLockHolder();
  pid_t maint = StartProgram("kz-maint", "maint");
  pid_t bull = StartProgram("kz-bull", "bull");
  EXPECT_TRUE(ExitedCleanly(WaitChild(maint)));
  EXPECT_TRUE(ExitedCleanly(WaitChild(bull)));
  kill(holder, SIGKILL);
  WaitChild(holder);
  std::string busy = "the pool is busy: KZ-ZUZU.LCK is held by another program (pid " +
                     std::to_string(holder) + ")";
  for (const char* screen : {"maint.out", "bull.out"}) {
    std::string shown = dir.Read(screen);
    size_t waiting = shown.find(kPoolWaitText);
    EXPECT_NE(waiting, std::string::npos) << screen << ": " << shown;
    if (std::string(screen) == "maint.out")
      EXPECT_GT(shown.find("KZ-MAINT stopped: " + busy), waiting) << shown;
    else EXPECT_GT(shown.find("Unable to Read the Pool! Error Noted!"), waiting) << shown;
  }
  EXPECT_NE(dir.Read("maint.err").find(busy), std::string::npos) << dir.Read("maint.err");
  EXPECT_NE(dir.Read("KZ-ZUZU.ERR").find("is Unable to Read the Pool Files: " + busy),
            std::string::npos)
      << dir.Read("KZ-ZUZU.ERR");
  EXPECT_EQ(dir.Read("WEEK.NOW"), " 3 \r\nUSER UPDATED\r\n 2 \r\n");
  EXPECT_EQ(dir.Read("B.ASC"), "<missing>");
}

TEST(PoolLock, NestedLockInOneProcessDoesNotDeadlock) {
  TestDir dir;
  {
    PoolLock outer;
    {
      PoolLock inner(0.1);
      EXPECT_TRUE(HoldsPoolLock());
    }
    EXPECT_TRUE(HoldsPoolLock());
    // Another process still cannot take it.
    pid_t other = StartChild([] { PoolLock lock(0.1); });
    EXPECT_FALSE(ExitedCleanly(WaitChild(other)));
  }
  EXPECT_FALSE(HoldsPoolLock());
  pid_t other = StartChild([] { PoolLock lock(0.1); });
  EXPECT_TRUE(ExitedCleanly(WaitChild(other)));
}

std::atomic<int> termsSeen{0};
void CountTerm(int) { ++termsSeen; }

// SIGTERM while the lock is held waits for its release; the handler then
// runs once.
TEST(PoolLock, EndingSignalsWaitUntilTheLockIsReleased) {
  TestDir dir;
  struct sigaction sa {
  }, old{};
  sa.sa_handler = CountTerm;
  sigaction(SIGTERM, &sa, &old);
  termsSeen = 0;
  {
    PoolLock lock;
    raise(SIGTERM);
    raise(SIGTERM);  // two become one pending signal
    EXPECT_EQ(termsSeen, 0);
  }
  EXPECT_EQ(termsSeen, 1);
  sigaction(SIGTERM, &old, nullptr);
}

// A real process told to end (default action) in the middle of its work
// under the lock ends only after the work is done.
TEST(PoolLock, TerminatedProcessFinishesItsWorkFirst) {
  for (int sig : {SIGTERM, SIGHUP}) {
    TestDir dir;
    Signal inside;
    pid_t worker = StartChild([&] {
      PoolLock lock;
      inside.Give();
      poll(nullptr, 0, 200);  // the signal arrives meanwhile
      WriteFileAtomic("DONE", "yes");
    });
    inside.Await();
    kill(worker, sig);
    int status = WaitChild(worker);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig) << sig;
    EXPECT_EQ(dir.Read("DONE"), "yes") << "signal " << sig << " cut the work short";
  }
}

// Taking the lock puts back what an interrupted update left.
TEST(PoolLock, TakingTheLockRecoversAnInterruptedUpdate) {
  TestDir dir;
  dir.Write("WEEK.NOW", " 6 \r\nUSER UPDATED\r\n 1 \r\n");
  dir.Write("WEEK.NOW.UNDO", " 5 \r\nNEED UPDATE\r\n 9 \r\n");
  dir.Write("WORK.DAT", "\"A\",\" 1\"\r\n");
  dir.Write(kJournalFile, "1 WEEK.NOW\r\n0 WORK.DAT\r\n*END*\r\n");
  { PoolLock lock; }
  EXPECT_EQ(dir.Read("WEEK.NOW"), " 5 \r\nNEED UPDATE\r\n 9 \r\n");
  EXPECT_EQ(dir.Read("WORK.DAT"), "<missing>");
  EXPECT_EQ(dir.Read(kJournalFile), "<missing>");
  EXPECT_EQ(dir.Read("WEEK.NOW.UNDO"), "<missing>");
}

// A node running as another user than the one that made the lock file
// (which it may read but not write) still takes the lock, and still waits
// for the holder.
TEST(PoolLock, ALockFileOfAnotherUserStillLocks) {
  if (geteuid() != 0) GTEST_SKIP() << "changing users needs root";
  TestDir dir;
  chmod(dir.path().c_str(), 0755);
  { PoolLock made; }  // KZ-ZUZU.LCK, owned by root, 0644
  pid_t holder = StartLockHolder();
  pid_t other = StartChild([] {
    if (setuid(65534) != 0) _exit(9);
    try {
      PoolLock lock(0.2);
      _exit(2);  // got it while it was held
    } catch (const RunTimeError&) {
    }
  });
  EXPECT_TRUE(ExitedCleanly(WaitChild(other))) << "waited for the holder";
  kill(holder, SIGKILL);
  WaitChild(holder);
  other = StartChild([] {
    if (setuid(65534) != 0) _exit(9);
    PoolLock lock(1);
  });
  EXPECT_TRUE(ExitedCleanly(WaitChild(other))) << "took the free lock";
}

}  // namespace
}  // namespace kz
