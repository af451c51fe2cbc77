#include "door/platform/posix_host.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <vector>

#include "common/console.h"
#include "common/text.h"
#include "door/platform/local_screen.h"
#include "door/platform/posix_line.h"
#include "door/platform/signals.h"

namespace kz {

namespace {

std::string TermName() {
  const char* t = getenv("TERM");
  return t ? t : "";
}

dev_t DeviceOf(int fd) {
  struct stat st;
  return fstat(fd, &st) == 0 ? st.st_rdev : 0;
}

// True when `device` is the terminal open on `fd`.
bool SameDevice(int fd, const std::string& device) {
  int dev = open(device.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  bool same = dev >= 0 && DeviceOf(dev) == DeviceOf(fd);
  if (dev >= 0) close(dev);
  return same;
}

}  // namespace

bool LocalCommandLine(const std::vector<std::string>& args) {
  std::string tail = Trim(JoinArgs(args));
  return tail.empty() || Upper(tail) == "LOCAL";
}

PosixHost::PosixHost(bool localCall) : localCall_(localCall), view_(false) {
  InstallEndSignals();
  if (const char* scale = getenv(kPauseScaleVariable)) {
    double v = NumericValue(scale);
    if (v >= 0 && v <= 1) pauseScale_ = v;
  }
  // A local call opens the spy socket now; a remote one once the caller
  // has the first bytes, so that start-up does not wait for it.
  if (localCall_) {
    AttachTerminal();
    OpenSpySocket();
  }
}

void PosixHost::OpenSpySocket() {
  // The call's spy socket in the pool directory; a call goes on without.
  if (spyTried_) return;
  spyTried_ = true;
  spy_.Open();
}

void PosixHost::SentToCaller() { OpenSpySocket(); }

PosixHost::~PosixHost() { Restore(); }

void PosixHost::AttachTerminal(const std::string& callerDevice) {
  // The sysop's screen is never the caller's line itself.
  if (tty_ >= 0) {
    if (!callerDevice.empty() && SameDevice(tty_, callerDevice)) ReleaseTerminal();
    return;
  }
  if (terminalLost_) return;
  int fd = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return;  // no terminal: the screen stays in memory
  if (!callerDevice.empty() && SameDevice(fd, callerDevice)) {
    close(fd);
    return;
  }
  if (!MakeRaw(fd, saved_)) {
    close(fd);
    return;
  }
  tty_ = fd;
  raw_ = true;
  RememberTerminal(fd, saved_);
  // The terminal's keys and character set are looked up only for a call
  // that has a sysop's terminal.
  if (!terminalKnown_) {
    keys_ = KeyDecoder(TerminfoKeys(TermName()));
    view_ = TerminalView(LocaleIsUtf8());
    terminalKnown_ = true;
  }
  view_.Invalidate();
}

double PosixHost::Seconds() { return SteadySeconds(); }

DateTime PosixHost::Now() { return LocalNow(); }

void PosixHost::WriteTerminal(const std::string& bytes) {
  size_t done = 0;
  while (tty_ >= 0 && done < bytes.size()) {
    ssize_t n = write(tty_, bytes.data() + done, bytes.size() - done);
    if (n > 0) {
      done += static_cast<size_t>(n);
    } else if (n < 0 && errno == EINTR && !EndSignalled()) {
      continue;
    } else {
      return;  // the terminal is gone; the call goes on without it
    }
  }
}

void PosixHost::DrainTerminal() {
  while (tty_ >= 0) {
    pollfd p{tty_, POLLIN, 0};
    if (poll(&p, 1, 0) <= 0) return;
    if (!(p.revents & POLLIN)) {
      if (p.revents & (POLLHUP | POLLERR | POLLNVAL)) terminalLost_ = true;
    } else {
      char buf[256];
      ssize_t n = read(tty_, buf, sizeof buf);
      if (n > 0) {
        keys_.Feed(std::string_view(buf, static_cast<size_t>(n)), Seconds());
        continue;
      }
      if (n < 0 && (errno == EINTR || errno == EAGAIN)) return;
      terminalLost_ = true;
    }
    // The sysop's terminal closed: nobody types there any more, and a
    // local call has no one left at either end.
    ForgetTerminal(tty_);
    close(tty_);
    tty_ = -1;
    raw_ = false;
    if (localCall_) RequestEnd();
    return;
  }
}

Key PosixHost::ReadKey() {
  DrainTerminal();
  Key k = keys_.Next(Seconds());
  lastKeyFromSpy_ = false;
  if (k != Key::None) return k;
  // A spy's keys are the sysop's keys too.
  ServeSpies();
  if (spyKeys_.empty()) return Key::None;
  auto [key, fromSpy] = spyKeys_.front();
  spyKeys_.pop_front();
  lastKeyFromSpy_ = fromSpy;
  return key;
}

void PosixHost::ServeSpies() {
  if (!screen_) return;
  spy_.Serve(*screen_);
  // Taken at once, so that a wait never sleeps on keys already read.
  for (Key k = spy_.ReadKey(); k != Key::None; k = spy_.ReadKey())
    spyKeys_.emplace_back(k, spy_.KeyFromSpy());
}

void PosixHost::Wait(double seconds, Line& line, bool forInput) {
  if (forInput && line.Buffered()) return;
  if (!spyKeys_.empty()) return;
  std::vector<pollfd> fds;
  if (tty_ >= 0) fds.push_back({tty_, POLLIN, 0});
  if (int fd = line.WaitFd(); fd >= 0)
    // Without input wanted, only a hang-up wakes the wait.
    fds.push_back({fd, static_cast<short>(forInput ? POLLIN | POLLRDHUP : POLLRDHUP), 0});
  if (int fd = EndSignalFd(); fd >= 0) fds.push_back({fd, POLLIN, 0});
  OpenSpySocket();  // a call that has sent nothing yet is watched too
  spy_.AddPollFds(fds);
  if (keys_.Pending() && seconds > KeyDecoder::kEscWait) seconds = KeyDecoder::kEscWait;
  if (seconds < 0) seconds = 0;
  // Rounded up, so that a wait never ends before its time and spins.
  int ms = static_cast<int>(std::ceil(std::min(seconds, 3600.0) * 1000));
  int n = poll(fds.data(), fds.size(), ms);
  if (n <= 0) return;
  for (const pollfd& p : fds) {
    if (p.fd == EndSignalFd() && (p.revents & POLLIN)) {
      char buf[16];
      while (read(p.fd, buf, sizeof buf) > 0) {
      }
    }
  }
  ServeSpies();  // a new spy, a spy's key
  // A readable terminal or line, or a hang-up: the caller of Wait looks.
}

void PosixHost::Show(const LocalScreen& screen) {
  screen_ = &screen;
  spy_.SetInfo(Trim(screen.Row(LocalScreen::kRows - 1)));  // the caller's status row
  ServeSpies();
  if (tty_ < 0) return;
  std::string frame = view_.Frame(screen);
  if (!frame.empty()) WriteTerminal(frame);
}

void PosixHost::Bell() { WriteTerminal("\a"); }

bool PosixHost::RunShell() {
  // Alt+D from a spy opens the shell in the spy's terminal.
  if (lastKeyFromSpy_ && screen_) return spy_.RunShell(*screen_, [] { return EndSignalled(); });
  if (tty_ < 0) return false;
  const char* shell = getenv("SHELL");
  if (!shell || !*shell) shell = "/bin/sh";
  // The screen stays: the shell starts below the lines that announce it.
  WriteTerminal("\x1b[0m\x1b[?25h" +
                (screen_ ? CursorSequence(screen_->CursorRow(), screen_->CursorCol()) : ""));
  tcsetattr(tty_, TCSANOW, &saved_);
  // Ctrl-C and Ctrl-\ in the shell are the shell's, not the door's end.
  struct sigaction ignore {
  }, oldInt, oldQuit;
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGINT, &ignore, &oldInt);
  sigaction(SIGQUIT, &ignore, &oldQuit);
  int report[2];
  bool started = false;
  if (pipe2(report, O_CLOEXEC) == 0) {
    pid_t pid = fork();
    if (pid == 0) {
      signal(SIGINT, SIG_DFL);
      signal(SIGQUIT, SIG_DFL);
      signal(SIGPIPE, SIG_DFL);
      dup2(tty_, 0);
      dup2(tty_, 1);
      dup2(tty_, 2);
      execl(shell, shell, static_cast<char*>(nullptr));
      char failed = 1;
      (void)!write(report[1], &failed, 1);
      _exit(127);
    }
    close(report[1]);
    if (pid > 0) {
      char failed = 0;
      started = read(report[0], &failed, 1) != 1;
      int status;
      bool hungUp = false;
      while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        // The call is ending: nothing of the door may stay behind.
        if (EndSignalled() && !hungUp) {
          kill(pid, SIGHUP);
          hungUp = true;
        }
      }
    }
    close(report[0]);
  }
  sigaction(SIGINT, &oldInt, nullptr);
  sigaction(SIGQUIT, &oldQuit, nullptr);
  if (tty_ >= 0) MakeRaw(tty_, saved_);
  view_.Invalidate();
  return started;
}

bool PosixHost::EndRequested() { return EndSignalled(); }

std::unique_ptr<Line> PosixHost::MakeLine(const LineRequest& request) {
  if (request.kind == LineRequest::kNone) {
    AttachTerminal();  // a local run: the terminal is the sysop's
  } else if (request.kind == LineRequest::kUart) {
    AttachTerminal(ComPortDevice(request.port));
  } else if (request.kind == LineRequest::kSerialHandle) {
    AttachTerminal("/proc/self/fd/" + std::to_string(request.handle));
  }
  return MakePosixLine(request);
}

void PosixHost::ReleaseTerminal() {
  if (tty_ < 0) return;
  if (raw_) {
    WriteTerminal("\x1b[0m\x1b[?25h" + CursorSequence(LocalScreen::kRows, 1) + "\r\n");
    tcsetattr(tty_, TCSANOW, &saved_);
    raw_ = false;
  }
  ForgetTerminal(tty_);
  close(tty_);
  tty_ = -1;
}

void PosixHost::Restore() {
  spy_.Close();
  ReleaseTerminal();
}

}  // namespace kz
