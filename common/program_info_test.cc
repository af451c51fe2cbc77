// Every program, run for real, answers --help and --version and nothing else.
#include "common/program_info.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/test_dir.h"

namespace kz {
namespace {

struct Outcome {
  int status = -1;
  std::string out;
  std::string err;
};

// All that comes down a pipe, until its writers have closed it.
std::string ReadAll(int fd) {
  std::string got;
  char buf[4096];
  ssize_t n;
  while ((n = read(fd, buf, sizeof buf)) > 0) got.append(buf, static_cast<size_t>(n));
  close(fd);
  return got;
}

// Runs `exe` with `args` in the current directory, stdin from /dev/null;
// gathers its standard output and its (short) standard error.
Outcome RunProgram(const std::string& exe, const std::vector<std::string>& args) {
  int pipeFds[2];
  int errFds[2];
  EXPECT_EQ(pipe(pipeFds), 0);
  EXPECT_EQ(pipe(errFds), 0);
  pid_t pid = fork();
  if (pid == 0) {
    int null = open("/dev/null", O_RDWR);
    dup2(null, STDIN_FILENO);
    dup2(pipeFds[1], STDOUT_FILENO);
    dup2(errFds[1], STDERR_FILENO);
    close(pipeFds[0]);
    close(errFds[0]);
    std::vector<char*> argv{const_cast<char*>(exe.c_str())};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    setenv("KZ_MAINT_PAUSE_SCALE", "0", 1);
    execv(exe.c_str(), argv.data());
    _exit(127);
  }
  close(pipeFds[1]);
  close(errFds[1]);
  Outcome run;
  run.out = ReadAll(pipeFds[0]);
  run.err = ReadAll(errFds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

bool DirectoryEmpty(const std::string& dir) {
  return std::filesystem::directory_iterator(dir) == std::filesystem::directory_iterator();
}

// The names of the files in `dir`, sorted.
std::vector<std::string> FileNames(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir))
    names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

struct Program {
  const char* name;
  const char* usage;  // the start of its help text
};

const Program kPrograms[] = {
    {"kz-zuzu",
     "Usage: kz-zuzu [--charset=cp437|utf8|auto] [--connect=HOST:PORT] CONFIG-FILE\n       kz-zuzu "
     "LOCAL\n       kz-zuzu\n"},
    {"kz-bull", "Usage: kz-bull [--charset=cp437|utf8] [--html=PAGE.HTML] CONFIG-FILE\n"},
    {"kz-maint", "Usage: kz-maint CONFIG-FILE\n"},
    {"kz-sched", "Usage: kz-sched SCHEDULE.TXT [NFL.TXT]\n       kz-sched -l [NFL.TXT]\n"},
    {"kz-spy", "Usage: kz-spy [POOL-DIRECTORY] [PID]\n"},
    {"kz-pool", "Usage: kz-pool CONFIG-FILE show [WEEK]\n"},
    {"kz-league", "Usage: kz-league CONFIG-FILE\n"},
    {"kz-demo-telnet", "Usage: kz-demo-telnet POOL-DIRECTORY [PORT]\n"},
};

TEST(ProgramInfo, EveryProgramAnswersHelpAndVersionAndTouchesNoFile) {
  for (const Program& p : kPrograms) {
    SCOPED_TRACE(p.name);
    const std::string exe = std::string(KZ_BUILD_DIR) + "/" + p.name;
    TestDir dir;

    Outcome help = RunProgram(exe, {"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out.rfind(p.usage, 0), 0u) << help.out;
    EXPECT_NE(help.out.find("boards.md"), std::string::npos) << help.out;

    Outcome version = RunProgram(exe, {"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, std::string(p.name) + " 1.80\n");

    EXPECT_TRUE(DirectoryEmpty(dir.path()));
  }
}

// A command line a program does not take is refused before anything is
// opened: one line naming what is wrong, then the usage, on standard error.
// kz-pool, kz-sched and kz-spy exit 2; the door, kz-maint and kz-bull exit
// 0 as always, and the door also writes the line to its error log. --help
// and --version count only alone.
TEST(ProgramInfo, EveryProgramRefusesACommandLineItDoesNotTakeAndWritesNothing) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
    int status;
    const char* says;  // the first line on standard error
    const char* usage;
    bool logged;  // the door's error log holds the line
  };
  const char* const door = kPrograms[0].usage;
  const char* const pool = "Usage: kz-pool CONFIG-FILE show [WEEK]\n";
  const Case cases[] = {
      {"kz-zuzu", {"--bogus", "X.CFG"}, 0, "kz-zuzu: unknown option --bogus", door, true},
      {"kz-zuzu", {"--connect=", "X.CFG"}, 0, "kz-zuzu: --connect needs HOST:PORT", door, true},
      {"kz-zuzu", {"--charset"}, 0, "kz-zuzu: --charset needs cp437, utf8 or auto", door, true},
      {"kz-zuzu", {"-x", "LOCAL"}, 0, "kz-zuzu: unknown option -x", door, true},
      {"kz-maint",
       {"--bogus", "X.CFG"},
       0,
       "kz-maint: unknown option --bogus",
       "Usage: kz-maint CONFIG-FILE\n",
       false},
      {"kz-maint",
       {"--version", "x"},
       0,
       "kz-maint: --version goes alone",
       "Usage: kz-maint CONFIG-FILE\n",
       false},
      {"kz-bull",
       {"--bogus=1", "X.CFG"},
       0,
       "kz-bull: unknown option --bogus",
       kPrograms[1].usage,
       false},
      {"kz-bull",
       {"--html"},
       0,
       "kz-bull: --html needs the page's file name",
       kPrograms[1].usage,
       false},
      {"kz-sched", {"--bogus"}, 2, "kz-sched: unknown option --bogus", kPrograms[3].usage, false},
      {"kz-sched", {"--help", "x"}, 2, "kz-sched: --help goes alone", kPrograms[3].usage, false},
      {"kz-sched", {"-l", "A", "B"}, 2, "kz-sched: too many arguments", kPrograms[3].usage, false},
      {"kz-spy", {"--bogus"}, 2, "kz-spy: unknown option --bogus", kPrograms[4].usage, false},
      {"kz-pool", {"--bogus", "X.CFG", "show"}, 2, "kz-pool: unknown option --bogus", pool, false},
      {"kz-pool", {"X.CFG", "frob"}, 2, "kz-pool: unknown command frob", pool, false},
      {"kz-pool",
       {"X.CFG", "show", "1", "2"},
       2,
       "kz-pool: show takes 0 or 1 argument, not 2",
       pool,
       false},
      {"kz-pool",
       {"--dry-run=yes", "X.CFG", "correct", "1", "12"},
       2,
       "kz-pool: --dry-run takes no value",
       pool,
       false},
      {"kz-league",
       {"--bogus", "X.CFG"},
       2,
       "kz-league: unknown option --bogus",
       kPrograms[6].usage,
       false},
      {"kz-league",
       {"A.CFG", "B.CFG"},
       2,
       "kz-league: one configuration file only",
       kPrograms[6].usage,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + c.args[0]);
    TestDir dir;
    Outcome run = RunProgram(std::string(KZ_BUILD_DIR) + "/" + c.name, c.args);
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.err.rfind(std::string(c.says) + "\n" + c.usage, 0), 0u) << run.err;
    EXPECT_EQ(run.out.find(" 1.80\n"), std::string::npos) << run.out;
    if (!c.logged) {
      EXPECT_TRUE(DirectoryEmpty(dir.path()));
      continue;
    }
    EXPECT_EQ(FileNames(dir.path()), std::vector<std::string>{"KZ-ZUZU.err"});
    EXPECT_NE(dir.Read("KZ-ZUZU.err").find(std::string(c.says) + "\r\n"), std::string::npos);
  }
}

}  // namespace
}  // namespace kz
