// kz-spy: the sysop's view of a call running under a board that gives the
// door no console. Lists the calls of a pool directory, shows one call's
// local screen and passes the sysop's keys to the door.
#include <errno.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "common/calendar.h"
#include "common/console.h"
#include "common/options.h"
#include "common/program_info.h"
#include "door/platform/key_decoder.h"
#include "spy/spy_client.h"

namespace {

constexpr char kLeaveKey = 0x1D;  // Ctrl-]: the spy's own key, never the door's

// Written by the signal handler and read by the loop in Watch; volatile makes each pass read it
// afresh.
volatile sig_atomic_t stopRequested = 0;
void OnStop(int) { stopRequested = 1; }

constexpr char kUsage[] = "Usage: kz-spy [POOL-DIRECTORY] [PID]\n";

void Usage(std::ostream& out) {
  out << kUsage
      << "Watches a call of the door running in the pool directory (default: the\n"
         "current one). Without a PID it lists the calls; with one call running it\n"
         "attaches to that call. While attached, the keys go to the door as the\n"
         "sysop's keys (F7 chat, F8 end chat, F10 return to the board, Up/Down\n"
         "time, Alt+D shell); Ctrl-] leaves the call running and quits kz-spy.\n";
}

// The sysop's terminal in raw mode while attached; put back on every way out.
class RawTerminal {
 public:
  // Also called again after a shell, when it saves the settings as the shell left them. raw_ is
  // set only once the change has succeeded, so after a failure Leave does nothing.
  bool Enter() {
    if (tcgetattr(STDIN_FILENO, &saved_) != 0) return false;
    termios raw = saved_;
    raw.c_iflag &=
        ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
    raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    // Without ISIG, Ctrl-C and Ctrl-Z arrive as plain bytes and can be decoded as keys instead of
    // stopping kz-spy.
    raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    raw.c_cflag |= CS8;
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    if (tcsetattr(STDIN_FILENO, TCSAFLUSH, &raw) != 0) return false;
    raw_ = true;
    Write("\x1b[?1049h");
    return true;
  }
  void Leave() {
    // RunShell, Watch and the destructor all come here; the flag makes a repeated call harmless.
    if (!raw_) return;
    Write("\x1b[0m\x1b[?25h\x1b[?1049l");
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved_);
    raw_ = false;
  }
  ~RawTerminal() { Leave(); }
  // A write may take only part of the bytes, hence the loop. On a failure the rest is dropped
  // without notice to the caller.
  static void Write(const std::string& s) {
    size_t done = 0;
    while (done < s.size()) {
      ssize_t n = write(STDOUT_FILENO, s.data() + done, s.size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return;
      done += static_cast<size_t>(n);
    }
  }

 private:
  termios saved_{};
  bool raw_ = false;
};

// The keys decoded so far, as messages for the door.
std::string KeyMessages(kz::KeyDecoder& keys) {
  // The time goes in with each call, so the decoder can tell when a waiting Esc has stood alone
  // long enough to be a key.
  std::string out;
  for (kz::Key k = keys.Next(kz::SteadySeconds()); k != kz::Key::None;
       k = keys.Next(kz::SteadySeconds()))
    out += kz::KeyMessage(k);
  return out;
}

bool SendAll(int fd, const std::string& s) {
  size_t done = 0;
  while (done < s.size()) {
    // With MSG_NOSIGNAL a door that has gone shows up as a failed send, and so as false, rather
    // than as a SIGPIPE.
    ssize_t n = send(fd, s.data() + done, s.size() - done, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

// The sysop's shell in this terminal, as the door's shell key asks.
void RunShell(RawTerminal& term) {
  term.Leave();
  // The door's shell lines stay on the screen; the shell starts below them,
  // where the door's cursor is.
  std::fputs("\x1b[0m\x1b[?25h", stdout);
  // Leave wrote straight to the descriptor but these bytes sit in stdio's buffer; unflushed, they
  // would reach the terminal only after the shell's output.
  std::fflush(stdout);
  const char* shell = std::getenv("SHELL");
  if (shell == nullptr || *shell == '\0') shell = "/bin/sh";
  struct sigaction ignore {
  }, oldInt{}, oldQuit{};
  // Ctrl-C typed at the shell can signal kz-spy too, so it ignores both signals while it waits.
  // The child puts the old handling back before execl, since ignored signals stay ignored across
  // an exec.
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGINT, &ignore, &oldInt);
  sigaction(SIGQUIT, &ignore, &oldQuit);
  pid_t child = fork();
  if (child == 0) {
    sigaction(SIGINT, &oldInt, nullptr);
    sigaction(SIGQUIT, &oldQuit, nullptr);
    execl(shell, shell, static_cast<char*>(nullptr));
    std::perror(shell);
    _exit(127);
  }
  if (child > 0) {
    int status;
    // A stop signal interrupts the wait but does not end it: the shell finishes first, then the
    // loop in Watch sees stopRequested.
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
  }
  sigaction(SIGINT, &oldInt, nullptr);
  sigaction(SIGQUIT, &oldQuit, nullptr);
  term.Enter();
}

int Watch(const std::string& dir, long pid) {
  int fd = kz::ConnectToCall(dir, pid);
  if (fd < 0) {
    std::cerr << "kz-spy: cannot attach to call " << pid << " in " << dir << ": "
              << std::strerror(errno)
              << (errno == EACCES ? " (run kz-spy as the user the door runs as)" : "") << "\n";
    return 1;
  }
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    std::cerr << "kz-spy: watching a call needs a terminal\n";
    close(fd);
    return 1;
  }
  struct sigaction stop {};
  // The handler only sets a flag, so a SIGTERM or hangup leaves through the end of the loop, where
  // the terminal is put back.
  stop.sa_handler = OnStop;
  sigaction(SIGTERM, &stop, nullptr);
  sigaction(SIGHUP, &stop, nullptr);
  signal(SIGPIPE, SIG_IGN);
  signal(SIGXFSZ, SIG_IGN);  // a write past a file-size limit fails, as on a full disk

  RawTerminal term;
  if (!term.Enter()) {
    std::cerr << "kz-spy: cannot set up the terminal: " << std::strerror(errno) << "\n";
    close(fd);
    return 1;
  }
  const bool utf8 = kz::LocaleIsUtf8();
  const char* termName = std::getenv("TERM");
  kz::KeyDecoder keys(kz::TerminfoKeys(termName ? termName : ""));
  kz::spy::MessageReader reader(0xFFFF);
  // What the terminal now shows, the base for drawing only the changes; it means nothing until
  // haveShown is true.
  kz::spy::ScreenImage shown;
  bool haveShown = false;
  std::string ending = "kz-spy: the call has ended.";
  while (!stopRequested) {
    pollfd p[2] = {{fd, POLLIN, 0}, {STDIN_FILENO, POLLIN, 0}};
    // With a key half decoded the poll wakes after kEscWait, turned from seconds into
    // milliseconds; the 1 added makes up for the fraction cut off, so it does not wake too early.
    // Otherwise it waits without limit.
    int r = poll(p, 2, keys.Pending() ? static_cast<int>(kz::KeyDecoder::kEscWait * 1000) + 1 : -1);
    if (r < 0 && errno == EINTR) continue;
    if (r < 0) break;
    std::string outgoing;
    if (r == 0) outgoing += KeyMessages(keys);  // a lone Esc, once the terminal went quiet
    // A hangup is read as well: the read then returns 0 or fails and ends the loop, where skipping
    // it would make poll return at once for ever.
    if (p[1].revents & (POLLIN | POLLHUP)) {
      char buf[256];
      ssize_t n = read(STDIN_FILENO, buf, sizeof buf);
      if (n <= 0) break;
      std::string_view typed(buf, static_cast<size_t>(n));
      size_t leave = typed.find(kLeaveKey);
      // Keys typed before Ctrl-] still go to the door and those after it are dropped: "ab",
      // Ctrl-], "c" passes a and b. Without a Ctrl-], leave is npos and substr takes everything.
      keys.Feed(typed.substr(0, leave), kz::SteadySeconds());
      outgoing += KeyMessages(keys);
      if (leave != std::string_view::npos) {
        SendAll(fd, outgoing);
        ending = "kz-spy: left the call; it goes on.";
        break;
      }
    }
    if (!outgoing.empty() && !SendAll(fd, outgoing)) break;
    if (p[0].revents & (POLLIN | POLLHUP | POLLERR)) {
      char buf[8192];
      ssize_t n = read(fd, buf, sizeof buf);
      if (n <= 0) break;
      reader.Feed(std::string_view(buf, static_cast<size_t>(n)));
      char type;
      std::string payload;
      // One read can bring several messages or only part of one, so all complete ones are handled
      // before the next poll. A screen payload that cannot be read is passed over and `shown`
      // stays as it was.
      while (reader.Next(type, payload)) {
        kz::spy::ScreenImage image;
        if (type == kz::spy::kScreen && kz::spy::ReadScreenPayload(payload, image)) {
          RawTerminal::Write(kz::DrawScreen(image, haveShown ? &shown : nullptr, utf8));
          shown = image;
          haveShown = true;
        } else if (type == kz::spy::kShell) {
          // This blocks until the shell ends, and the socket is not read meanwhile. The door waits
          // for kShellDone, so that is sent only afterwards.
          RunShell(term);
          SendAll(fd, kz::spy::Message(kz::spy::kShellDone, ""));
          // The shell drew over the screen: all of it again.
          if (haveShown) RawTerminal::Write(kz::DrawScreen(shown, nullptr, utf8));
        }
      }
      if (reader.Broken()) break;
    }
  }
  // The ending is printed after this, on the normal screen; on the alternate one it would vanish
  // with the switch back.
  term.Leave();
  close(fd);
  std::cout << ending << "\n";
  return 0;
}

// Takes digits only, no sign or blank, so the callers can convert without checking where the
// number ends.
bool IsNumber(const std::string& s) {
  return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
    Usage(std::cout);
    std::cout << "Setting up: docs/boards.md (installed in share/kz-zuzu) and the README.\n";
    return 0;
  }
  if (args.size() == 1 && args[0] == "--version") {
    std::cout << "kz-spy " << kz::kProgramVersion << "\n";
    return 0;
  }
  const kz::OptionWords words = kz::ParseOptions(args, {});
  if (!words.error.empty()) {
    kz::ShowUsageError("kz-spy", words.error, kUsage);
    return 2;
  }
  std::string dir = ".";
  long pid = 0;
  for (const std::string& a : words.rest) {
    struct stat st;
    // The directory test comes first, so a directory named 1234 is taken as the pool and not as a
    // PID.
    if (stat(a.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
      dir = a;
    } else if (IsNumber(a) && pid == 0) {
      pid = std::strtol(a.c_str(), nullptr, 10);
    } else {
      std::cerr << "kz-spy: '" << a << "' is neither a directory nor a call's process number\n";
      std::cerr << kUsage;
      return 2;
    }
  }
  if (pid != 0) return Watch(dir, pid);

  std::vector<kz::SpyCall> calls = kz::ListCalls(dir);
  if (calls.empty()) {
    std::cout << "No call is running in " << dir << ".\n";
    return 0;
  }
  if (calls.size() == 1) return Watch(dir, calls[0].pid);
  std::cout << "Calls running in " << dir << ":\n";
  for (size_t i = 0; i < calls.size(); ++i)
    std::cout << "  " << i + 1 << ". process " << calls[i].pid << "  " << calls[i].info << "\n";
  // With input from a pipe or file there is nobody to ask, so the list alone is the result.
  if (!isatty(STDIN_FILENO)) return 0;
  std::cout << "Watch which call (1-" << calls.size() << ", Enter for none)? " << std::flush;
  std::string answer;
  if (!std::getline(std::cin, answer) || !IsNumber(answer)) return 0;
  size_t n = std::strtoul(answer.c_str(), nullptr, 10);
  // The list counts from 1, so an answer of 2 picks calls[1]. A number too large for strtoul comes
  // back as its maximum and is refused here too.
  if (n < 1 || n > calls.size()) return 0;
  return Watch(dir, calls[n - 1].pid);
}
