#include "door/platform/posix_line.h"

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

#include "common/calendar.h"
#include "common/errors.h"
#include "common/files.h"
#include "common/text.h"
#include "door/platform/connect_line.h"
#include "door/platform/signals.h"
#include "door/platform/socket_line.h"

namespace kz {

namespace {

constexpr size_t kReadChunk = 512;

bool IsOpenFd(int fd) { return fd >= 0 && fcntl(fd, F_GETFD) != -1; }

speed_t SpeedOf(int32_t rate) {
  switch (rate) {
    case 300:
      return B300;
    case 1200:
      return B1200;
    case 2400:
      return B2400;
    case 4800:
      return B4800;
    case 9600:
      return B9600;
    case 19200:
      return B19200;
    case 38400:
      return B38400;
    case 57600:
      return B57600;
    case 115200:
      return B115200;
    case 230400:
      return B230400;
    default:
      return B0;  // not a speed the device knows: keep its own
  }
}

// The device as a sysop finds it: a link with where it leads.
std::string DeviceName(const std::string& device) {
  char target[4096];
  ssize_t n = readlink(device.c_str(), target, sizeof target - 1);
  if (n <= 0) return "COM port device " + device;
  return "COM port device " + device + " (a link to " + std::string(target, n) + ")";
}

// A direct UART call: the COM port's device, opened by the door itself.
class UartLine : public FdLine {
 public:
  UartLine() : FdLine(-1, -1, true) {}
  ~UartLine() override { Close(); }

  int Open(const LineRequest& r) override {
    std::string device = ComPortDevice(r.port);
    int fd = open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) throw RunTimeError(kCommIoError, DeviceName(device) + ": " + strerror(errno));
    // Left nonblocking (the door's own descriptor): a send waits in poll,
    // never longer than the call lasts.
    termios t;
    if (tcgetattr(fd, &t) == 0) {
      found_ = t;
      haveFound_ = true;
      cfmakeraw(&t);
      t.c_cflag &= ~(CSIZE | PARENB | CSTOPB | CRTSCTS);
      t.c_cflag |= CS8 | CREAD | CLOCAL;  // the door reads DCD itself
      if (r.flowControl == FlowControl::kRtsCts) t.c_cflag |= CRTSCTS;
      t.c_cc[VMIN] = 1;
      t.c_cc[VTIME] = 0;
      if (speed_t s = SpeedOf(r.speed); s != B0) {
        cfsetispeed(&t, s);
        cfsetospeed(&t, s);
      }
      tcsetattr(fd, TCSANOW, &t);
    }
    in_ = out_ = fd;
    WatchDcd(true);
    FdLine::Open(r);
    return 0;
  }

  void Close() override {
    if (in_ >= 0 && haveFound_) tcsetattr(in_, TCSANOW, &found_);
    haveFound_ = false;
    FdLine::Close();
  }

 private:
  termios found_{};
  bool haveFound_ = false;
};

}  // namespace

bool MakeRaw(int fd, termios& saved) {
  if (!isatty(fd) || tcgetattr(fd, &saved) != 0) return false;
  termios t = saved;
  t.c_iflag &= ~(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
  t.c_oflag &= ~OPOST;
  t.c_lflag &= ~(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  t.c_cflag &= ~(CSIZE | PARENB);
  t.c_cflag |= CS8;
  t.c_cc[VMIN] = 1;
  t.c_cc[VTIME] = 0;
  return tcsetattr(fd, TCSANOW, &t) == 0;
}

std::string ComPortDevice(int port) {
  std::string name = "COM" + std::to_string(port);
  // Any entry of that name counts, a link whose device is gone included:
  // opening it then fails, which is far better than opening another port
  // (on a board of many lines, perhaps another node's modem).
  if (DIR* dir = opendir(".")) {
    std::string found;
    while (dirent* e = readdir(dir)) {
      if (EqualNoCase(e->d_name, name)) {
        found = e->d_name;
        break;
      }
    }
    closedir(dir);
    if (!found.empty()) return found;
  }
  return "/dev/ttyS" + std::to_string(port - 1);
}

FdLine::FdLine(int in, int out, bool closeFds) : in_(in), out_(out), closeFds_(closeFds) {}

FdLine::~FdLine() { Close(); }

int FdLine::Open(const LineRequest& request) {
  open_ = true;
  lost_ = false;
  // The descriptors handed over share their file with the board, so their
  // flags stay as found: a socket sends with MSG_DONTWAIT; a pipe, terminal
  // or device is opened once more, nonblocking, for the door's sends alone.
  // (A plain file never makes a write wait, and opened again it would be
  // written from its start.)
  struct stat st;
  bool known = out_ >= 0 && fstat(out_, &st) == 0;
  outSocket_ = known && S_ISSOCK(st.st_mode);
  outWaits_ = known && (S_ISFIFO(st.st_mode) || S_ISCHR(st.st_mode)) &&
              !(fcntl(out_, F_GETFL) & O_NONBLOCK);
  if (outWaits_ && ownOut_ < 0)
    ownOut_ = open(("/proc/self/fd/" + std::to_string(out_)).c_str(),
                   O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (request.kind == LineRequest::kFossil) {
    if (!IsOpenFd(in_) || !IsOpenFd(out_)) return 0;
    // A terminal handed over by the BBS is often in its cooked default.
    restoreTty_ = MakeRaw(in_, saved_);
    if (restoreTty_) RememberTerminal(in_, saved_);
    return kFossilSignature;
  }
  if (request.kind == LineRequest::kSerialHandle) restoreTty_ = MakeRaw(in_, saved_);
  if (restoreTty_) RememberTerminal(in_, saved_);
  return 0;
}

bool FdLine::Fill() {
  if (!open_ || lost_) return false;
  if (watchDcd_) {
    int status = 0;
    // A device that cannot report DCD has carrier until it hangs up.
    if (ioctl(in_, TIOCMGET, &status) == 0 && !(status & TIOCM_CD)) lost_ = true;
  }
  while (!lost_) {
    pollfd p{in_, POLLIN | POLLRDHUP, 0};
    int n = poll(&p, 1, 0);
    if (n < 0) {
      if (errno == EINTR) continue;
      lost_ = true;
      break;
    }
    if (n == 0) break;
    if (p.revents & POLLNVAL) {
      lost_ = true;
      break;
    }
    if (p.revents & POLLIN) {
      if (pos_ > 0 && pos_ == buffer_.size()) {
        buffer_.clear();
        pos_ = 0;
      }
      if (buffer_.size() - pos_ >= size_t{64} * 1024) break;  // enough waiting
      char chunk[kReadChunk];
      ssize_t got = read(in_, chunk, sizeof chunk);
      if (got > 0) {
        buffer_.append(chunk, static_cast<size_t>(got));
        if (static_cast<size_t>(got) < sizeof chunk) break;
        continue;
      }
      if (got < 0 && (errno == EINTR || errno == EAGAIN)) break;
      lost_ = true;  // end of input, EIO, ECONNRESET...
      break;
    }
    // A hang-up or error with nothing left to read.
    if (p.revents & (POLLHUP | POLLERR | POLLRDHUP)) lost_ = true;
    break;
  }
  return !lost_;
}

ssize_t FdLine::WriteNow(std::string_view bytes) {
  if (outSocket_) return send(out_, bytes.data(), bytes.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
  if (ownOut_ >= 0) return write(ownOut_, bytes.data(), bytes.size());
  if (!outWaits_) return write(out_, bytes.data(), bytes.size());
  // No descriptor of the door's own (no /proc): a blocking write of no more
  // than a pipe takes at once when poll says there is room.
  pollfd p{out_, POLLOUT, 0};
  if (poll(&p, 1, 0) == 0) {
    errno = EAGAIN;
    return -1;
  }
  return write(out_, bytes.data(), std::min(bytes.size(), size_t{PIPE_BUF}));
}

void FdLine::Send(std::string_view bytes) {
  if (!open_ || lost_) return;
  double deadline = SteadySeconds() + sendWait_;
  while (!bytes.empty()) {
    ssize_t n = WriteNow(bytes);
    if (n > 0) {
      bytes.remove_prefix(static_cast<size_t>(n));
      continue;
    }
    if (n < 0 && errno == EINTR && !EndSignalled()) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      // A caller who takes nothing keeps the door until the call's end,
      // not longer: then what is left is dropped.
      double left = deadline - SteadySeconds();
      if (left <= 0) return;
      pollfd p{out_, POLLOUT, 0};
      int r = poll(&p, 1, static_cast<int>(std::ceil(std::min(left, 1.0) * 1000)));
      if (EndSignalled() || (r > 0 && (p.revents & (POLLERR | POLLHUP | POLLNVAL)))) {
        lost_ = true;
        return;
      }
      if (watchDcd_ && !Fill()) return;  // the carrier went while waiting
      continue;
    }
    lost_ = true;  // EPIPE, ECONNRESET, EIO
    return;
  }
}

bool FdLine::DataWaiting() {
  if (Buffered()) return true;
  Fill();
  return Buffered();
}

int FdLine::ReadChar() {
  if (!DataWaiting()) return -1;
  return static_cast<unsigned char>(buffer_[pos_++]);
}

bool FdLine::CarrierLost() {
  if (!open_) return false;
  Fill();
  // Bytes that came before the hang-up are still the caller's.
  return lost_;
}

void FdLine::PurgeInput() {
  Fill();
  buffer_.clear();
  pos_ = 0;
  if (open_ && isatty(in_)) tcflush(in_, TCIFLUSH);
}

void FdLine::Close() {
  if (!open_) return;
  open_ = false;
  if (restoreTty_) {
    tcsetattr(in_, TCSANOW, &saved_);
    ForgetTerminal(in_);
  }
  restoreTty_ = false;
  if (ownOut_ >= 0) close(ownOut_);
  ownOut_ = -1;
  if (closeFds_) {
    if (in_ >= 0) close(in_);
    if (out_ >= 0 && out_ != in_) close(out_);
    in_ = out_ = -1;
  }
}

std::unique_ptr<Line> MakePosixLine(const LineRequest& request) {
  switch (request.kind) {
    case LineRequest::kUart:
      return std::make_unique<UartLine>();
    case LineRequest::kFossil:
      return std::make_unique<FdLine>(0, 1, false);
    case LineRequest::kSocket:
      return MakeSocketLine(request.handle);
    case LineRequest::kSerialHandle: {
      auto line = std::make_unique<FdLine>(request.handle, request.handle, false);
      line->WatchDcd(true);
      return line;
    }
    case LineRequest::kConnect:
      return MakeConnectLine(request);
    case LineRequest::kNone:
      break;
  }
  return std::make_unique<NullLine>();
}

}  // namespace kz
