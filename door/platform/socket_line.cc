#include "door/platform/socket_line.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>

#include "common/calendar.h"

namespace kz {

namespace {

constexpr int kCloseFlushMs = 3000;  // the board kills the door soon after a hang-up

// True for the errors that mean "try again later" rather than a lost line.
bool WouldBlock(int err) { return err == EAGAIN || err == EWOULDBLOCK || err == EINTR; }

}  // namespace

int SocketLine::Open(const LineRequest&) {
  if (open_) return kFossilSignature;
  struct stat st;
  int fdFlags = fcntl(fd_, F_GETFD);
  if (fd_ < 0 || fdFlags < 0 || fstat(fd_, &st) != 0 || !S_ISSOCK(st.st_mode)) return 0;
  // The descriptor flag is the door's own (not the board's): a shell the
  // sysop starts must not hold the caller's connection.
  wasCloexec_ = (fdFlags & FD_CLOEXEC) != 0;
  fcntl(fd_, F_SETFD, fdFlags | FD_CLOEXEC);
  open_ = true;
  lost_ = false;
  out_ += telnet_.Offer();
  Flush();
  return kFossilSignature;
}

void SocketLine::Flush() {
  while (!out_.empty() && !lost_) {
    ssize_t n = send(fd_, out_.data(), out_.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
    if (n > 0) {
      out_.erase(0, static_cast<size_t>(n));
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && WouldBlock(errno)) {
      return;
    } else {
      lost_ = true;  // EPIPE, ECONNRESET...: the caller is gone
    }
  }
  if (lost_) out_.clear();
}

void SocketLine::Send(std::string_view bytes) {
  if (!open_ || lost_) return;
  out_ += TelnetFilter::Escape(bytes);
  double deadline = SteadySeconds() + sendWait_;
  for (;;) {
    Flush();
    if (out_.empty() || lost_) return;
    // A caller who takes nothing keeps the door until the call's end, not
    // longer: then what is left is dropped.
    double left = deadline - SteadySeconds();
    if (left <= 0) {
      out_.clear();
      return;
    }
    pollfd p{fd_, POLLOUT, 0};
    int r = poll(&p, 1, static_cast<int>(std::ceil(std::min(left, 1.0) * 1000)));
    if (r < 0) {
      if (errno == EINTR) return;  // a signal: the call layer looks first
      lost_ = true;
      return;
    }
    if (p.revents & (POLLERR | POLLHUP | POLLNVAL)) {
      lost_ = true;
      return;
    }
  }
}

void SocketLine::Fill() {
  if (!open_ || lost_) return;
  char buf[1024];
  while (in_.size() < kMaxBuffered) {
    size_t room = kMaxBuffered - in_.size();
    ssize_t n = recv(fd_, buf, room < sizeof buf ? room : sizeof buf, MSG_DONTWAIT);
    if (n == 0) {
      lost_ = true;  // the caller's side closed the connection
      break;
    }
    if (n < 0) {
      if (errno == EINTR) continue;
      if (!WouldBlock(errno)) lost_ = true;
      break;
    }
    std::string reply;
    telnet_.Receive(std::string_view(buf, static_cast<size_t>(n)), in_, reply);
    out_ += reply;
  }
  Flush();  // telnet answers go out at once, as far as the socket takes them
}

bool SocketLine::DataWaiting() {
  if (in_.empty()) Fill();
  return !in_.empty();
}

int SocketLine::ReadChar() {
  if (!DataWaiting()) return -1;
  unsigned char c = static_cast<unsigned char>(in_[0]);
  in_.erase(0, 1);
  return c;
}

bool SocketLine::CarrierLost() {
  if (!open_) return false;
  if (!lost_) Fill();
  return lost_;
}

void SocketLine::PurgeInput() {
  // What the socket holds now was received too; a flood is cut off after
  // a bounded amount so that purging always ends.
  for (int i = 0; i < 16 && open_ && !lost_; ++i) {
    in_.clear();
    Fill();
    if (in_.empty()) break;
  }
  in_.clear();
}

void SocketLine::Close() {
  if (!open_) return;
  int flushMs = static_cast<int>(std::min<double>(kCloseFlushMs, std::max(0.0, sendWait_) * 1000));
  Flush();
  for (int waited = 0; !out_.empty() && !lost_ && waited < flushMs; waited += 100) {
    Flush();
    if (out_.empty()) break;
    pollfd p{fd_, POLLOUT, 0};
    if (poll(&p, 1, 100) < 0 && errno != EINTR) break;
  }
  out_.clear();
  in_.clear();
  int fdFlags = fcntl(fd_, F_GETFD);
  if (fdFlags >= 0 && !wasCloexec_) fcntl(fd_, F_SETFD, fdFlags & ~FD_CLOEXEC);
  open_ = false;
}

std::unique_ptr<Line> MakeSocketLine(int fd) { return std::make_unique<SocketLine>(fd); }

}  // namespace kz
