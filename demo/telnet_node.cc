// kz-demo-telnet: a telnet node for trying the door without a board. It
// listens on 127.0.0.1 only and, for each caller, writes a fresh DOOR32.SYS
// into a node directory of a demo pool (one made by make-demo.sh) and runs
// the door on the socket, as a board that hands its doors the socket does.
#include <arpa/inet.h>
#include <errno.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "common/program_info.h"

namespace {

constexpr int kNodes = 9;
constexpr const char* kUsage = "Usage: kz-demo-telnet POOL-DIRECTORY [PORT]\n";

int wakeWrite = -1;  // the self-pipe that stops or reaps

void OnSignal(int sig) {
  int saved = errno;
  char c = static_cast<char>(sig);
  (void)!write(wakeWrite, &c, 1);
  errno = saved;
}

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteText(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string CrLfLines(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += l + "\r\n";
  return out;
}

// The demo configuration's lines (CR LF or LF ends).
std::vector<std::string> ConfigLines(const std::string& text) {
  std::vector<std::string> lines;
  std::stringstream s(text);
  for (std::string l; std::getline(s, l);) {
    if (!l.empty() && l.back() == '\r') l.pop_back();
    lines.push_back(l);
  }
  return lines;
}

// Node `node`'s drop file for one call on socket `fd`, and its
// configuration: the demo's, with line 2 naming that drop file.
void WriteNode(const std::string& pool, std::vector<std::string> config, int node, int fd,
               const std::string& caller) {
  std::string dir = pool + "/node" + std::to_string(node);
  std::filesystem::create_directories(dir);
  std::string drop = dir + "/DOOR32.SYS";
  WriteText(drop, CrLfLines({"2", std::to_string(fd), "38400", "KZ DEMO", "1", caller, caller, "10",
                             "60", "1", std::to_string(node)}));
  config[1] = drop;
  WriteText(pool + "/NODE" + std::to_string(node) + ".CFG", CrLfLines(config));
}

// Starts the door for node `node` in the pool; it inherits the socket.
pid_t RunDoor(const std::string& door, const std::string& pool, int node) {
  pid_t pid = fork();
  if (pid != 0) return pid;
  setsid();  // no terminal: the caller's socket is the door's only line
  for (int sig : {SIGINT, SIGTERM, SIGCHLD, SIGPIPE}) signal(sig, SIG_DFL);
  int null = open("/dev/null", O_RDWR);
  dup2(null, 0);
  dup2(null, 1);
  if (chdir(pool.c_str()) != 0) _exit(127);
  std::string cfg = "NODE" + std::to_string(node) + ".CFG";
  execl(door.c_str(), door.c_str(), cfg.c_str(), static_cast<char*>(nullptr));
  perror(door.c_str());
  _exit(127);
}

int Listen(int port) {
  int listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  int on = 1;
  setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(static_cast<uint16_t>(port));
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);  // never reachable from outside
  if (listener < 0 || bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
      listen(listener, 4) != 0) {
    std::fprintf(stderr, "kz-demo-telnet: cannot listen on 127.0.0.1:%d: %s\n", port,
                 std::strerror(errno));
    std::exit(1);
  }
  return listener;
}

int BoundPort(int listener) {
  sockaddr_in addr{};
  socklen_t len = sizeof addr;
  getsockname(listener, reinterpret_cast<sockaddr*>(&addr), &len);
  return ntohs(addr.sin_port);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
    std::printf(
        "%sTakes telnet calls on 127.0.0.1 (port 2323 by default, 0 for any free\n"
        "port) into a demo pool made by demo/make-demo.sh, one node a call.\n"
        "Setting up: docs/boards.md (installed in share/kz-zuzu) and the README.\n",
        kUsage);
    return 0;
  }
  if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
    std::printf("kz-demo-telnet %s\n", kz::kProgramVersion);
    return 0;
  }
  if (argc < 2 || argc > 3) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  int port = 2323;
  if (argc == 3) {
    char* end;
    long p = std::strtol(argv[2], &end, 10);
    if (*argv[2] == '\0' || *end != '\0' || p < 0 || p > 65535) {
      std::fprintf(stderr, "kz-demo-telnet: '%s' is not a port number\n", argv[2]);
      return 2;
    }
    port = static_cast<int>(p);
  }
  std::error_code ec;
  std::string pool = std::filesystem::absolute(argv[1], ec).string();
  std::vector<std::string> config = ConfigLines(ReadText(pool + "/DEMO.CFG"));
  if (config.size() < 13) {
    std::fprintf(stderr, "kz-demo-telnet: %s/DEMO.CFG is missing (demo/make-demo.sh makes it)\n",
                 pool.c_str());
    return 1;
  }
  std::string door =
      (std::filesystem::canonical("/proc/self/exe").parent_path() / "kz-zuzu").string();

  int listener = Listen(port);
  int wake[2];
  if (pipe2(wake, O_CLOEXEC | O_NONBLOCK) != 0) return 1;
  wakeWrite = wake[1];
  struct sigaction sa {};
  sa.sa_handler = OnSignal;
  for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGCHLD}) sigaction(sig, &sa, nullptr);
  signal(SIGPIPE, SIG_IGN);
  std::printf("Demo pool %s\nCall in with:  telnet 127.0.0.1 %d    (Ctrl-C here stops)\n",
              pool.c_str(), BoundPort(listener));
  std::fflush(stdout);

  std::map<pid_t, int> calls;  // door process -> node
  int callers = 0;
  bool stop = false;
  while (!stop) {
    pollfd fds[2] = {{listener, POLLIN, 0}, {wake[0], POLLIN, 0}};
    if (poll(fds, 2, -1) < 0) continue;  // a signal; its byte is in the pipe
    for (char c; read(wake[0], &c, 1) == 1;) stop = stop || c != SIGCHLD;
    for (pid_t pid; (pid = waitpid(-1, nullptr, WNOHANG)) > 0;) {
      if (calls.count(pid)) std::printf("Node %d: the call has ended.\n", calls[pid]);
      calls.erase(pid);
    }
    std::fflush(stdout);
    if (stop || !(fds[0].revents & POLLIN)) continue;
    int fd = accept4(listener, nullptr, nullptr, 0);  // inherited by the door
    if (fd < 0) continue;
    int node = 1;
    for (; node <= kNodes; ++node) {
      bool busy = false;
      for (const auto& [pid, n] : calls) busy = busy || n == node;
      if (!busy) break;
    }
    if (node > kNodes) {
      const char busy[] = "All demo nodes are busy, call again soon.\r\n";
      (void)!write(fd, busy, sizeof busy - 1);
      close(fd);
      continue;
    }
    std::string caller = "Demo Caller " + std::to_string(++callers);
    WriteNode(pool, config, node, fd, caller);
    pid_t pid = RunDoor(door, pool, node);
    close(fd);
    if (pid > 0) {
      calls[pid] = node;
      std::printf("Node %d: %s calls (door process %d).\n", node, caller.c_str(), pid);
      std::fflush(stdout);
    }
  }
  close(listener);
  for (const auto& [pid, node] : calls) kill(pid, SIGHUP);  // as a board does when it stops
  while (wait(nullptr) > 0 || errno == EINTR) {
  }
  std::printf("Demo node stopped.\n");
  return 0;
}
