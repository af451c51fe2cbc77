// Tests only: things that are not plain files, put where a program expects
// one of its files.
#pragma once

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

namespace kz {

// One kind of odd file.
struct OddFile {
  const char* kind;                  // in words, for the failure messages
  bool (*make)(const std::string&);  // puts one at the path; false if it cannot
};

inline bool MakeFifo(const std::string& p) { return mkfifo(p.c_str(), 0644) == 0; }

// A listening-free Unix socket bound at the path (the descriptor is closed,
// the socket file stays).
inline bool MakeSocketFile(const std::string& p) {
  int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  if (fd < 0 || p.size() >= sizeof addr.sun_path) return false;
  std::strcpy(addr.sun_path, p.c_str());
  bool ok = bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
  close(fd);
  return ok;
}

// /dev/null's own device node where the system lets us make one (root),
// else a link to it: either way a character device is what opens.
inline bool MakeCharDevice(const std::string& p) {
  if (mknod(p.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0) return true;
  return symlink("/dev/null", p.c_str()) == 0;
}

inline bool MakeDirectory(const std::string& p) { return mkdir(p.c_str(), 0755) == 0; }
inline bool MakeZeroLink(const std::string& p) { return symlink("/dev/zero", p.c_str()) == 0; }

// Every kind a file of the pool must never be taken for.
inline const std::vector<OddFile>& OddFiles() {
  static const std::vector<OddFile> kinds = {{"a named pipe", MakeFifo},
                                             {"a socket", MakeSocketFile},
                                             {"a character device", MakeCharDevice},
                                             {"a directory", MakeDirectory},
                                             {"a link to /dev/zero", MakeZeroLink}};
  return kinds;
}

}  // namespace kz
