/*
 * Reaches the board over TCP on a loopback address and hands the connected socket to FdLine, whose
 * reading and writing then serve the caller's line. MakeConnectLine stores just the target text;
 * Open parses it with ParseConnectTarget, fills in a socket address, connects under a time limit
 * and turns failures into RunTimeError. The parser is the gate: AddressOf relies on it having let
 * through nothing but loopback addresses written as numbers.
 */
#include "door/platform/connect_line.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "common/errors.h"
#include "door/platform/posix_line.h"

namespace kz {

namespace {

constexpr int kConnectWaitMs = 5000;  // the board is listening already

// A socket address for the target (already checked to be loopback).
socklen_t AddressOf(const ConnectTarget& t, sockaddr_storage& out) {
  memset(&out, 0, sizeof out);
  // A dotted quad holds no colon, and the parser writes any accepted IPv6 host as "::1", so one
  // colon settles the family.
  if (t.host.find(':') == std::string::npos) {
    auto* a = reinterpret_cast<sockaddr_in*>(&out);
    a->sin_family = AF_INET;
    a->sin_port = htons(static_cast<uint16_t>(t.port));
    inet_pton(AF_INET, t.host.c_str(), &a->sin_addr);
    return sizeof *a;
  }
  auto* a = reinterpret_cast<sockaddr_in6*>(&out);
  a->sin6_family = AF_INET6;
  a->sin6_port = htons(static_cast<uint16_t>(t.port));
  a->sin6_addr = in6addr_loopback;
  return sizeof *a;
}

// The connection is a plain descriptor line: end of input is the hang-up.
class ConnectLine : public FdLine {
 public:
  explicit ConnectLine(std::string target) : FdLine(-1, -1, true), target_(std::move(target)) {}

  int Open(const LineRequest& request) override {
    // An open line keeps its connection: a second Open gives the same answer without making
    // another socket.
    if (open_) return kFossilSignature;
    std::optional<ConnectTarget> t = ParseConnectTarget(target_);
    if (!t) throw RunTimeError(kCommIoError, "--connect=" + target_ + ": not a loopback address");
    sockaddr_storage address;
    socklen_t length = AddressOf(*t, address);
    // Non-blocking, so that connect returns at once and the poll below can limit the wait.
    int fd = socket(address.ss_family, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) Fail(errno);
    int rc = connect(fd, reinterpret_cast<sockaddr*>(&address), length);
    if (rc != 0 && errno == EINPROGRESS) {
      pollfd p{fd, POLLOUT, 0};
      int err = 0;
      socklen_t len = sizeof err;
      if (poll(&p, 1, kConnectWaitMs) != 1) {
        err = ETIMEDOUT;
      } else {
        // The socket turns writable when the attempt ends, whether it worked or not; SO_ERROR
        // tells which.
        getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len);
      }
      rc = err == 0 ? 0 : -1;
      errno = err;
    }
    if (rc != 0) {
      // Saved first, because close may change errno.
      int err = errno;
      close(fd);
      Fail(err);
    }
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    in_ = out_ = fd;
    FdLine::Open(request);
    return kFossilSignature;
  }

 private:
  [[noreturn]] void Fail(int err) {
    throw RunTimeError(kCommIoError,
                       "cannot connect to the board at " + target_ + ": " + std::strerror(err));
  }

  std::string target_;
};

// A port number of 1 to 65535 written as digits alone.
bool ReadPort(std::string_view text, int& port) {
  // Five digits at most keep the sum at 99999 or below, so it cannot overflow; 65536 gets through
  // the loop and falls to the range check.
  if (text.empty() || text.size() > 5) return false;
  port = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    port = port * 10 + (c - '0');
  }
  return port >= 1 && port <= 65535;
}

}  // namespace

std::optional<ConnectTarget> ParseConnectTarget(std::string_view text) {
  ConnectTarget t;
  std::string_view host, port;
  if (!text.empty() && text[0] == '[') {
    // "[::1]:65535" has "]:" at 4, which gives host "::1" and port "65535".
    size_t close = text.find("]:");
    if (close == std::string_view::npos) return std::nullopt;
    host = text.substr(1, close - 1);
    port = text.substr(close + 2);
  } else {
    // The last colon splits, so "::1:23" gives host "::1" and port "23".
    size_t colon = text.rfind(':');
    if (colon == std::string_view::npos) return std::nullopt;
    host = text.substr(0, colon);
    port = text.substr(colon + 1);
  }
  if (!ReadPort(port, t.port)) return std::nullopt;
  t.host = std::string(host);
  in_addr v4;
  in6_addr v6;
  if (inet_pton(AF_INET, t.host.c_str(), &v4) == 1) {
    // inet_pton takes only the dotted quad, so "127.1" is no address here.
    if ((ntohl(v4.s_addr) >> 24) != 127) return std::nullopt;
    return t;
  }
  if (inet_pton(AF_INET6, t.host.c_str(), &v6) == 1 && IN6_IS_ADDR_LOOPBACK(&v6)) {
    t.host = "::1";
    return t;
  }
  return std::nullopt;
}

std::unique_ptr<Line> MakeConnectLine(const LineRequest& request) {
  return std::make_unique<ConnectLine>(request.connectTo);
}

}  // namespace kz
