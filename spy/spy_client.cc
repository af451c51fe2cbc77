/*
 * The client side of the link to a running door: it finds the sockets in a pool directory,
 * connects to them, and turns keys and screen images into the bytes to send or draw. Listing opens
 * a short connection to each call for its greeting and closes it again, while watching keeps the
 * descriptor that ConnectToCall returns, which the caller must close.
 */
#include "spy/spy_client.h"

#include <dirent.h>
#include <errno.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

#include "common/console.h"
#include "door/platform/terminal_view.h"

namespace kz {

namespace {

// The timeout applies to each wait, not to the whole message. Bytes read past the first message
// are lost with the local reader, so this suits only a connection that is closed afterwards.
bool ReadMessage(int fd, int timeoutMs, char& type, std::string& payload) {
  spy::MessageReader reader(0xFFFF);
  char buf[4096];
  while (!reader.Next(type, payload)) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, timeoutMs) <= 0) return false;
    ssize_t n = read(fd, buf, sizeof buf);
    if (n <= 0) return false;
    reader.Feed(std::string_view(buf, static_cast<size_t>(n)));
  }
  return true;
}

}  // namespace

int ConnectToCall(const std::string& dir, long pid) {
  std::string path = (dir.empty() ? "." : dir) + "/" + spy::SocketName(pid);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  // The path needs room for its closing null, so a length equal to the array is refused too.
  if (path.size() >= sizeof addr.sun_path) {
    errno = ENAMETOOLONG;
    return -1;
  }
  std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
  int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  if (connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
    // close may change errno, and the caller reports the reason connect failed.
    int err = errno;
    close(fd);
    errno = err;
    return -1;
  }
  return fd;
}

std::vector<SpyCall> ListCalls(const std::string& dir) {
  std::vector<SpyCall> calls;
  DIR* d = opendir(dir.empty() ? "." : dir.c_str());
  if (d == nullptr) return calls;
  std::vector<long> pids;
  while (dirent* e = readdir(d)) {
    if (spy::IsSocketName(e->d_name))
      pids.push_back(std::strtol(e->d_name + std::strlen("KZ-SPY-"), nullptr, 10));
  }
  closedir(d);
  // readdir gives no fixed order; sorting keeps the numbered menu steady.
  std::sort(pids.begin(), pids.end());
  for (long pid : pids) {
    int fd = ConnectToCall(dir, pid);
    if (fd < 0) continue;  // left by a door that died
    SpyCall call;
    call.pid = pid;
    char type;
    std::string payload;
    // The door greets from its next wait; a busy door is listed anyway.
    if (ReadMessage(fd, 1000, type, payload) && type == spy::kInfo) call.info = payload;
    close(fd);
    calls.push_back(call);
  }
  return calls;
}

std::string KeyMessage(Key key) {
  int code = static_cast<int>(key);
  std::string payload;
  // High byte first: a code of 300 (0x012C) is sent as 01 2C.
  payload += static_cast<char>((code >> 8) & 0xFF);
  payload += static_cast<char>(code & 0xFF);
  return spy::Message(spy::kKey, payload);
}

std::string DrawScreen(const spy::ScreenImage& now, const spy::ScreenImage* before, bool utf8) {
  std::string out = "\x1b[?25l";  // no cursor flicker while drawing
  // With no earlier image the terminal's contents are unknown, so it is cleared and every cell
  // drawn.
  if (before == nullptr) out += "\x1b[0m\x1b[2J";
  out += DrawCells(now.cells, before ? &before->cells : nullptr, utf8);
  out += CursorSequence(now.row, now.col);
  // Shown only after the cursor has been placed; a hidden one stays hidden from the first
  // sequence.
  if (now.cursorVisible) out += "\x1b[?25h";
  return out;
}

}  // namespace kz
