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

namespace kz {

namespace {

// Code page 437 glyphs of the control bytes 1-31 (0 shows as a blank).
constexpr char16_t kLowGlyphs[32] = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8, 0x25CB, 0x25D9,
    0x2642, 0x2640, 0x266A, 0x266B, 0x263C, 0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7,
    0x25AC, 0x21A8, 0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC};

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// One cell's character as the sysop's terminal should print it.
void AppendGlyph(std::string& out, unsigned char c, bool utf8) {
  if (c >= 32 && c < 127) {
    out += static_cast<char>(c);
  } else if (!utf8) {
    out += c > 159 ? static_cast<char>(c) : c == 0 ? ' ' : '.';
  } else if (c < 32) {
    AppendUtf8(out, kLowGlyphs[c]);
  } else if (c == 127) {
    AppendUtf8(out, 0x2302);
  } else {
    out += Cp437ToUtf8(std::string(1, static_cast<char>(c)));
  }
}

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
  if (path.size() >= sizeof addr.sun_path) {
    errno = ENAMETOOLONG;
    return -1;
  }
  std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
  int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  if (connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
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
  payload += static_cast<char>((code >> 8) & 0xFF);
  payload += static_cast<char>(code & 0xFF);
  return spy::Message(spy::kKey, payload);
}

std::string DrawScreen(const spy::ScreenImage& now, const spy::ScreenImage* before,
                       bool utf8) {
  std::string out = "\x1b[?25l";  // no cursor flicker while drawing
  if (before == nullptr) out += "\x1b[0m\x1b[2J";
  int fg = -1, bg = -1;
  for (int r = 0; r < LocalScreen::kRows; ++r) {
    int col = -1;  // the terminal's cursor column in this row, if known
    for (int c = 0; c < LocalScreen::kCols; ++c) {
      const LocalScreen::Cell& cell = now.cells[r][c];
      if (before != nullptr && before->cells[r][c] == cell) continue;
      if (col != c) out += CursorSequence(r + 1, c + 1);
      if (cell.colour != fg || cell.background != bg) {
        fg = cell.colour;
        bg = cell.background;
        out += ColourSequence(fg, bg);
      }
      AppendGlyph(out, cell.ch, utf8);
      col = c + 1;
    }
  }
  out += CursorSequence(now.row, now.col);
  if (now.cursorVisible) out += "\x1b[?25h";
  return out;
}

}  // namespace kz
