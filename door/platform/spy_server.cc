#include "door/platform/spy_server.h"

#include <errno.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

namespace kz {

namespace {

// The keys a spy may press: plain characters and the trapped keys.
bool ValidKey(int code) {
  if (code >= 0 && code < 256) return true;
  const Key trapped[] = {Key::F7, Key::F8, Key::F10, Key::Up, Key::Down, Key::AltD, Key::Other};
  return std::ranges::any_of(trapped, [&](Key k) { return code == static_cast<int>(k); });
}

// Only the door's own user (or root, who could read the door's memory
// anyway) may watch; the socket's mode already keeps others out.
bool PeerAllowed(int fd) {
  struct ucred cred;
  socklen_t len = sizeof cred;
  if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0) return false;
  return cred.uid == geteuid() || cred.uid == 0;
}

}  // namespace

bool SpyServer::Open() {
  if (IsOpen()) return true;
  std::string name = spy::SocketName(static_cast<long>(getpid()));
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  if (name.size() >= sizeof addr.sun_path) return false;
  std::memcpy(addr.sun_path, name.c_str(), name.size() + 1);

  // A socket of this name can only be left by an earlier process of the
  // same number that was killed; anything else of that name is not ours.
  struct stat st;
  if (lstat(name.c_str(), &st) == 0) {
    if (!S_ISSOCK(st.st_mode) || unlink(name.c_str()) != 0) return false;
  }
  int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  // The mode is set while binding, so the socket is never open to others.
  mode_t old = umask(0177);
  int bound = bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  umask(old);
  if (bound != 0 || chmod(name.c_str(), 0600) != 0 || listen(fd, kMaxSpies) != 0) {
    if (bound == 0) unlink(name.c_str());
    close(fd);
    return false;
  }
  listenFd_ = fd;
  name_ = name;
  ownerPid_ = getpid();
  return true;
}

void SpyServer::Close() {
  while (!spies_.empty()) Drop(spies_.size() - 1);
  if (listenFd_ >= 0) {
    close(listenFd_);
    listenFd_ = -1;
    if (getpid() == ownerPid_) unlink(name_.c_str());
  }
  keys_.clear();
}

void SpyServer::AddPollFds(std::vector<pollfd>& fds) const {
  if (listenFd_ < 0) return;
  fds.push_back({listenFd_, POLLIN, 0});
  for (const Spy& s : spies_)
    fds.push_back({s.fd, static_cast<short>(POLLIN | (s.out.empty() ? 0 : POLLOUT)), 0});
}

void SpyServer::Accept() {
  for (;;) {
    int fd = accept4(listenFd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd < 0) {
      if (errno == EINTR) continue;
      return;  // EAGAIN: no one else waiting
    }
    if (spies_.size() >= kMaxSpies || !PeerAllowed(fd)) {
      close(fd);
      continue;
    }
    Spy s;
    s.fd = fd;
    s.out = spy::Message(spy::kInfo, info_);
    spies_.push_back(std::move(s));
  }
}

bool SpyServer::ReadFrom(Spy& s) {
  char buf[256];
  for (;;) {
    ssize_t n = recv(s.fd, buf, sizeof buf, MSG_DONTWAIT);
    if (n == 0) return false;
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno == EAGAIN || errno == EWOULDBLOCK;
    }
    s.in.Feed(std::string_view(buf, static_cast<size_t>(n)));
    char type;
    std::string payload;
    while (s.in.Next(type, payload)) {
      if (type == spy::kKey && payload.size() == 2) {
        int code =
            (static_cast<unsigned char>(payload[0]) << 8) | static_cast<unsigned char>(payload[1]);
        if (ValidKey(code) && keys_.size() < kMaxKeys)
          keys_.emplace_back(static_cast<Key>(code), s.fd);
      } else if (type == spy::kShellDone) {
        shellDone_ = true;
      }
    }
    if (s.in.Broken()) return false;
  }
}

bool SpyServer::Flush(Spy& s) {
  while (!s.out.empty()) {
    ssize_t n = send(s.fd, s.out.data(), s.out.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno == EAGAIN || errno == EWOULDBLOCK;
    }
    s.out.erase(0, static_cast<size_t>(n));
  }
  return true;
}

void SpyServer::Drop(size_t i) {
  close(spies_[i].fd);
  spies_.erase(spies_.begin() + static_cast<long>(i));
}

void SpyServer::Serve(const LocalScreen& screen) {
  if (listenFd_ < 0) return;
  Accept();
  if (spies_.empty()) return;
  std::string payload = spy::ScreenPayload(screen);
  for (size_t i = spies_.size(); i-- > 0;) {
    Spy& s = spies_[i];
    bool alive = ReadFrom(s) && Flush(s);
    // A spy that lags gets the newest screen once it has taken the last;
    // one that just came gets it with its greeting, not at the next wake.
    if (alive && s.out.empty() && s.lastScreen != payload) {
      s.out = spy::Message(spy::kScreen, payload);
      s.lastScreen = payload;
      alive = Flush(s);
    }
    if (!alive) Drop(i);
  }
}

Key SpyServer::ReadKey() {
  if (keys_.empty()) return Key::None;
  auto [key, fd] = keys_.front();
  keys_.pop_front();
  lastKeyFd_ = fd;
  return key;
}

bool SpyServer::KeyFromSpy() const {
  return std::ranges::any_of(spies_, [&](const Spy& s) { return s.fd == lastKeyFd_; });
}

bool SpyServer::RunShell(const LocalScreen& screen, const std::function<bool()>& endRequested) {
  if (!KeyFromSpy()) return false;
  Serve(screen);  // the spy shows the shell banner before the shell starts
  size_t i = 0;
  while (spies_[i].fd != lastKeyFd_) ++i;
  int fd = spies_[i].fd;
  spies_[i].out += spy::Message(spy::kShell, "");
  shellDone_ = false;
  // The caller waits, as while the sysop is in a shell at the console; the
  // wait sleeps and still ends on a signal that ends the call.
  while (!shellDone_ && !endRequested()) {
    Spy* s = nullptr;
    for (Spy& each : spies_)
      if (each.fd == fd) s = &each;
    if (s == nullptr) break;  // the spy left: its shell is over for us
    pollfd p{fd, static_cast<short>(POLLIN | (s->out.empty() ? 0 : POLLOUT)), 0};
    poll(&p, 1, 1000);
    if (!ReadFrom(*s) || !Flush(*s)) {
      for (size_t j = 0; j < spies_.size(); ++j)
        if (spies_[j].fd == fd) Drop(j);
    }
  }
  // Keys typed into the shell's terminal were the shell's, not the door's.
  std::erase_if(keys_, [fd](const auto& k) { return k.second == fd; });
  return true;
}

}  // namespace kz
