/*
 * Looks up a terminal's compiled entry on disk and takes five key strings from it. ReadTermKeys
 * tries its directories in order and hands each file it can open to ParseTermKeys; one that
 * doesn't parse is passed over and the search goes on. ParseTermKeys checks the header and the
 * total size before it follows a string offset, and leaves keys untouched when it returns false.
 */
#include "spy/terminfo.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

namespace kz {

namespace {

// Positions of the key capabilities in the standard string table.
constexpr int kKeyDown = 61, kKeyF10 = 67, kKeyF7 = 73, kKeyF8 = 74, kKeyUp = 87;

// Little-endian and signed: bytes FF FF give 65535 - 65536 = -1. The caller must make sure that at
// + 1 lies inside s.
int Short(std::string_view s, size_t at) {
  int v = static_cast<unsigned char>(s[at]) | (static_cast<unsigned char>(s[at + 1]) << 8);
  return v >= 0x8000 ? v - 0x10000 : v;
}

}  // namespace

bool ParseTermKeys(std::string_view entry, TermKeys& keys) {
  if (entry.size() < 12) return false;
  int magic = Short(entry, 0);
  if (magic != 0432 && magic != 01036) return false;  // 16- or 32-bit numbers
  int numberSize = magic == 01036 ? 4 : 2;
  int namesSize = Short(entry, 2), bools = Short(entry, 4), numbers = Short(entry, 6),
      strings = Short(entry, 8), tableSize = Short(entry, 10);
  if (namesSize < 0 || bools < 0 || numbers < 0 || strings < 0 || tableSize < 0) return false;
  size_t at = 12 + static_cast<size_t>(namesSize) + static_cast<size_t>(bools);
  // The numbers start at an even offset: 5 bytes of names and 2 bools end at 19, so one pad byte
  // moves at to 20.
  if (at % 2) ++at;
  at += static_cast<size_t>(numbers) * static_cast<size_t>(numberSize);
  size_t offsets = at;
  size_t table = offsets + 2 * static_cast<size_t>(strings);
  if (table + static_cast<size_t>(tableSize) > entry.size()) return false;
  auto get = [&](int index) -> std::string {
    // An entry may hold fewer strings than the standard table; a key past its end counts as
    // absent.
    if (index >= strings) return "";
    int off = Short(entry, offsets + 2 * static_cast<size_t>(index));
    if (off < 0 || off >= tableSize) return "";  // absent or cancelled
    std::string_view rest = entry.substr(table + static_cast<size_t>(off),
                                         static_cast<size_t>(tableSize - off));
    return std::string(rest.substr(0, rest.find('\0')));
  };
  keys.f7 = get(kKeyF7);
  keys.f8 = get(kKeyF8);
  keys.f10 = get(kKeyF10);
  keys.up = get(kKeyUp);
  keys.down = get(kKeyDown);
  return true;
}

bool ReadTermKeys(const std::string& term, TermKeys& keys) {
  if (term.empty() || term.find('/') != std::string::npos || term[0] == '.') return false;
  std::vector<std::string> dirs;
  if (const char* t = std::getenv("TERMINFO")) dirs.push_back(t);
  if (const char* h = std::getenv("HOME")) dirs.push_back(std::string(h) + "/.terminfo");
  for (const char* d : {"/etc/terminfo", "/lib/terminfo", "/usr/share/terminfo"})
    dirs.push_back(d);
  char hex[3];
  std::snprintf(hex, sizeof hex, "%02x", static_cast<unsigned char>(term[0]));
  for (const std::string& dir : dirs) {
    // Entries are filed under their first character or its hex code: xterm is tried in x, then in
    // 78.
    for (const std::string& sub : {std::string(1, term[0]), std::string(hex)}) {
      std::ifstream in(dir + "/" + sub + "/" + term, std::ios::binary);
      if (!in) continue;
      std::string entry((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      if (ParseTermKeys(entry, keys)) return true;
    }
  }
  return false;
}

}  // namespace kz
