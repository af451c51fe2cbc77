// Every program, run for real, answers --help and --version and nothing else.
#include "common/program_info.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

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
};

// Runs `exe` with `args` in the current directory, stdin from /dev/null and
// stderr discarded; gathers its standard output.
Outcome RunProgram(const std::string& exe, const std::vector<std::string>& args) {
  int pipeFds[2];
  EXPECT_EQ(pipe(pipeFds), 0);
  pid_t pid = fork();
  if (pid == 0) {
    int null = open("/dev/null", O_RDWR);
    dup2(null, STDIN_FILENO);
    dup2(pipeFds[1], STDOUT_FILENO);
    dup2(null, STDERR_FILENO);
    close(pipeFds[0]);
    std::vector<char*> argv{const_cast<char*>(exe.c_str())};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    setenv("KZ_MAINT_PAUSE_SCALE", "0", 1);
    execv(exe.c_str(), argv.data());
    _exit(127);
  }
  close(pipeFds[1]);
  Outcome run;
  char buf[4096];
  ssize_t n;
  while ((n = read(pipeFds[0], buf, sizeof buf)) > 0) run.out.append(buf, static_cast<size_t>(n));
  close(pipeFds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

bool DirectoryEmpty(const std::string& dir) {
  return std::filesystem::directory_iterator(dir) == std::filesystem::directory_iterator();
}

struct Program {
  const char* name;
  const char* usage;  // the start of its help text
};

const Program kPrograms[] = {
    {"kz-zuzu",
     "Usage: kz-zuzu [--charset=cp437|utf8|auto] [--connect=HOST:PORT] CONFIG-FILE\n       kz-zuzu "
     "LOCAL\n       kz-zuzu\n"},
    {"kz-bull", "Usage: kz-bull [--charset=utf8] [--html PAGE.HTML] CONFIG-FILE\n"},
    {"kz-maint", "Usage: kz-maint CONFIG-FILE\n"},
    {"kz-sched", "usage: kz-sched SCHEDULE.TXT [NFL.TXT]"},
    {"kz-spy", "Usage: kz-spy [POOL-DIRECTORY] [PID]\n"},
    {"kz-pool", "Usage: kz-pool CONFIG-FILE show [WEEK]\n"},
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

// Only the single word counts: with anything beside it the program does its
// own work, here refusing a configuration or schedule file that is missing.
TEST(ProgramInfo, AnotherCommandLineIsTheProgramsOwn) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
    int status;
    const char* shows;  // a text of the program's own run
  };
  const Case cases[] = {
      {"kz-maint", {"--version", "x"}, 0, "THIS PROGRAM *MUST* Be run ONCE A DAY!"},
      {"kz-sched", {"--version", "x"}, 1, ""},
      {"kz-sched", {"--help", "x"}, 1, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + c.args[0] + " " + c.args[1]);
    TestDir dir;
    Outcome run = RunProgram(std::string(KZ_BUILD_DIR) + "/" + c.name, c.args);
    EXPECT_EQ(run.status, c.status);
    EXPECT_NE(run.out.find(c.shows), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find(" 1.80\n"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("sage: "), std::string::npos) << run.out;
  }
}

}  // namespace
}  // namespace kz
