#include "common/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include "common/calendar.h"
#include "common/error_log.h"
#include "common/errors.h"
#include "common/parallel.h"
#include "common/text.h"

namespace kz {

int ErrorCodeFromErrno(int err) {
  switch (err) {
    case ENOENT:
    case ENOTDIR:
      return kFileNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
      return kPermissionDenied;
    case ENAMETOOLONG:
    case EINVAL:
    case EISDIR:
      return kBadFileName;
    default:
      return kPermissionDenied;  // disk full and the like: the file is unusable
  }
}

namespace {

[[noreturn]] void Fail(std::string_view what, std::string_view path) {
  int err = errno;
  throw RunTimeError(ErrorCodeFromErrno(err),
                     std::string(what) + " " + std::string(path) + ": " + std::strerror(err));
}

bool Exists(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0;
}

// What stands under a name instead of a plain file, in words.
std::string KindText(mode_t mode) {
  if (S_ISFIFO(mode)) return "a named pipe";
  if (S_ISSOCK(mode)) return "a socket";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  if (S_ISDIR(mode)) return "a directory";
  if (S_ISLNK(mode)) return "a symbolic link";
  return "something else";
}

std::function<void(const std::string&)>& RefusedReport() {
  static std::function<void(const std::string&)> report;
  return report;
}

// One line in the error log about a file refused, marking the error as
// logged, and the program's own report; a refused log itself is not
// written to again.
void NoteRefused(const std::string& path, RunTimeError& error) {
  static bool noting = false;
  if (noting) return;
  if (RefusedReport()) RefusedReport()(error.what());
  if (EqualNoCase(path.substr(path.rfind('/') + 1), kErrorLogFile)) return;
  noting = true;
  // A log that cannot take it leaves the program's own report to tell.
  error.logged = !AppendErrorLog(
      ErrorLogEntry(program_invocation_short_name, error.what(), LocalNow()) + "\r\n");
  noting = false;
}

[[noreturn]] void RefuseOdd(const std::string& path, mode_t mode) {
  NotAPlainFile error(path, KindText(mode));
  NoteRefused(path, error);
  throw error;
}

[[noreturn]] void RefuseLink(const std::string& path) {
  RunTimeError error(kPermissionDenied,
                     path + " is a symbolic link; pool files must be plain files");
  NoteRefused(path, error);
  throw error;
}

// A write that replaces `path` refuses a link or an odd file standing there.
void RequirePlainOrMissing(const std::string& path) {
  struct stat st;
  if (lstat(path.c_str(), &st) != 0) return;
  if (S_ISLNK(st.st_mode)) RefuseLink(path);
  if (!S_ISREG(st.st_mode)) RefuseOdd(path, st.st_mode);
}

}  // namespace

RefusedFileReport::RefusedFileReport(std::function<void(const std::string&)> report)
    : previous_(std::exchange(RefusedReport(), std::move(report))) {}

RefusedFileReport::~RefusedFileReport() { RefusedReport() = std::move(previous_); }

void RequirePlainFile(int fd, const std::string& path) {
  struct stat st;
  if (fstat(fd, &st) != 0) {
    int err = errno;
    close(fd);
    errno = err;
    Fail("cannot open", path);
  }
  if (!S_ISREG(st.st_mode)) {
    close(fd);
    RefuseOdd(path, st.st_mode);
  }
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
}

int OpenPlainFile(const std::string& path, int flags, mode_t mode, WriteLinks links) {
  bool writes = (flags & O_ACCMODE) != O_RDONLY || (flags & (O_CREAT | O_TRUNC)) != 0;
  bool refuseLinks = writes && links == WriteLinks::kRefuse;
  // O_NONBLOCK: opening a named pipe or a device must never wait.
  int fd = open(path.c_str(),
                flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (refuseLinks ? O_NOFOLLOW : 0), mode);
  if (fd < 0) {
    int err = errno;
    struct stat st;
    if (lstat(path.c_str(), &st) == 0) {
      if (refuseLinks && S_ISLNK(st.st_mode)) RefuseLink(path);
      // A socket, or a pipe nobody reads (ENXIO), or a directory (EISDIR).
      if (!S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode)) RefuseOdd(path, st.st_mode);
      if (S_ISLNK(st.st_mode) && (err == ENXIO || err == EISDIR) && stat(path.c_str(), &st) == 0)
        RefuseOdd(path, st.st_mode);
    }
    errno = err;
    Fail("cannot open", path);
  }
  RequirePlainFile(fd, path);
  return fd;
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

std::optional<std::string> FindFile(std::string_view path) {
  std::string p(path);
  if (p.empty()) return std::nullopt;
  if (Exists(p)) return p;
  size_t slash = p.rfind('/');
  std::string dir = slash == std::string::npos ? "." : p.substr(0, slash + 1);
  std::string base = slash == std::string::npos ? p : p.substr(slash + 1);
  if (base.empty()) return std::nullopt;
  DIR* d = opendir(dir.c_str());
  if (!d) return std::nullopt;
  std::optional<std::string> found;
  while (dirent* e = readdir(d)) {
    if (EqualNoCase(e->d_name, base)) {
      std::string candidate = slash == std::string::npos ? std::string(e->d_name) : dir + e->d_name;
      if (Exists(candidate)) {
        found = candidate;
        break;
      }
    }
  }
  closedir(d);
  return found;
}

bool FileExists(std::string_view path) { return FindFile(path).has_value(); }

std::string PathForWrite(std::string_view path) {
  if (auto found = FindFile(path)) return *found;
  return std::string(path);
}

// Files from twice this size are read in pieces.
constexpr size_t kReadPieceBytes = size_t{1} << 20;

std::string ReadFile(std::string_view path, size_t offset, size_t limit, size_t room) {
  auto found = FindFile(path);
  if (!found) {
    errno = ENOENT;
    Fail("cannot open", path);
  }
  int fd = OpenPlainFile(*found, O_RDONLY);
  auto fail = [&] {
    int err = errno;
    close(fd);
    errno = err;
    Fail("cannot read", path);
  };
  if (offset > 0 && lseek(fd, static_cast<off_t>(offset), SEEK_SET) < 0) fail();
  std::string bytes;
  // Room for the whole file at once, its pages taken together, and the
  // bytes read straight into it: a large one is never held twice.
  struct stat st;
  size_t size = 0;
  if (fstat(fd, &st) == 0 && st.st_size > static_cast<off_t>(offset))
    size = std::min(static_cast<size_t>(st.st_size) - offset, limit);
  bytes.reserve(size + room);
  Prefault(bytes.data(), size);
  bytes.resize(size);
  // A large file is read in pieces at once, a thread each (the system
  // copies them out together); the bytes read are those up to the first
  // piece that met the file's end. A small one is read in turn, which
  // leaves the file at the end of what was read.
  const size_t pieces = size < 2 * kReadPieceBytes ? 1
                                                   : std::clamp<size_t>(size / kReadPieceBytes, 1,
                                                                        WorkerCount(~size_t{0}));
  std::vector<size_t> got(pieces, 0);
  std::vector<int> refused(pieces, 0);
  InParallel(pieces, [&](size_t t) {
    const size_t from = size * t / pieces, to = size * (t + 1) / pieces;
    while (from + got[t] < to) {
      char* at = bytes.data() + from + got[t];
      const size_t want = to - from - got[t];
      ssize_t n = pieces == 1 ? read(fd, at, want)
                              : pread(fd, at, want, static_cast<off_t>(offset + from + got[t]));
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) refused[t] = errno;
      if (n <= 0) break;
      got[t] += static_cast<size_t>(n);
    }
  });
  size_t whole = 0;
  for (size_t t = 0; t < pieces; ++t) {
    if (refused[t]) {
      errno = refused[t];
      fail();
    }
    whole += got[t];
    if (got[t] < size * (t + 1) / pieces - size * t / pieces) break;
  }
  bytes.resize(whole);
  if (pieces > 1 && whole == size && lseek(fd, static_cast<off_t>(offset + size), SEEK_SET) < 0)
    fail();
  // A file that grew meanwhile is read on to its end.
  char buf[65536];
  while (whole == size && bytes.size() < limit) {
    ssize_t n = read(fd, buf, std::min(sizeof buf, limit - bytes.size()));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) fail();
    if (n == 0) break;
    bytes.append(buf, static_cast<size_t>(n));
  }
  close(fd);
  return bytes;
}

void StartFlush(std::string_view path) {
  auto found = FindFile(path);
  if (!found) return;
  int fd = open(found->c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return;
  struct stat st;
  if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
  close(fd);
}

FILE* OpenPlainStream(const std::string& path) {
  int fd = OpenPlainFile(path, O_RDONLY);
  FILE* f = fdopen(fd, "rb");
  if (!f) {
    close(fd);
    Fail("cannot open", path);
  }
  return f;
}

std::vector<std::string> SplitLines(std::string_view bytes) {
  // DOS editors end a text file with Ctrl-Z; it is no part of the text.
  while (!bytes.empty() && bytes.back() == '\x1a') bytes.remove_suffix(1);
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < bytes.size()) {
    size_t nl = bytes.find('\n', start);
    if (nl == std::string_view::npos) {
      std::string_view last = bytes.substr(start);
      if (last.back() == '\r') last.remove_suffix(1);  // CR LF cut short
      lines.emplace_back(last);
      break;
    }
    size_t end = nl;
    if (end > start && bytes[end - 1] == '\r') --end;
    lines.emplace_back(bytes.substr(start, end - start));
    start = nl + 1;
  }
  return lines;
}

std::vector<std::string> ReadLines(std::string_view path) { return SplitLines(ReadFile(path)); }

void ForEachLine(std::string_view path, const std::function<bool(std::string_view)>& line) {
  constexpr size_t kPiece = 65536;
  std::string held;  // the start of a line the next piece ends
  for (size_t offset = 0;;) {
    std::string piece = ReadFile(path, offset, kPiece);
    offset += piece.size();
    bool last = piece.size() < kPiece;
    held += piece;
    // Whole lines go now; at the end the rest is split as SplitLines does.
    size_t end = last ? held.size() : held.rfind('\n');
    if (end == std::string::npos) continue;
    if (!last) ++end;
    for (const std::string& l : SplitLines(std::string_view(held).substr(0, end)))
      if (!line(l)) return;
    held.erase(0, end);
    if (last) return;
  }
}

std::string JoinLines(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& l : lines) {
    out += l;
    out += "\r\n";
  }
  return out;
}

FileReplacement::FileReplacement(std::string_view path, Flush flush)
    : target_(PathForWrite(path)), flush_(flush) {
  RequirePlainOrMissing(target_);
  // The name holds this process's id, so only a dead writer's leftover or
  // something planted can stand there: it goes, and the file is created
  // afresh, never through a link.
  temp_ = target_ + ".new" + std::to_string(getpid());
  for (int attempt = 0; attempt < 3 && fd_ < 0; ++attempt) {
    fd_ = open(temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd_ < 0 && errno == EEXIST) unlink(temp_.c_str());
    else if (fd_ < 0) break;
  }
  if (fd_ < 0) Fail("cannot create", temp_);
}

void FileReplacement::Write(std::string_view bytes) {
  if (fd_ >= 0 && !WriteAll(fd_, bytes)) Fail("cannot write", target_);
}

void FileReplacement::StartFlush() {
  if (fd_ >= 0) sync_file_range(fd_, 0, 0, SYNC_FILE_RANGE_WRITE);
}

void FileReplacement::Commit() {
  if (flush_ == Flush::kNow && fsync(fd_) != 0) Fail("cannot write", target_);
  close(fd_);
  fd_ = -1;
  if (rename(temp_.c_str(), target_.c_str()) != 0) {
    int err = errno;
    unlink(temp_.c_str());
    errno = err;
    Fail("cannot replace", target_);
  }
}

FileReplacement::~FileReplacement() {
  if (fd_ < 0) return;
  int err = errno;
  close(fd_);
  unlink(temp_.c_str());
  errno = err;
}

void WriteFileAtomic(std::string_view path, std::string_view bytes, Flush flush) {
  FileReplacement file(path, flush);
  file.Write(bytes);
  file.Commit();
}

void AppendFile(std::string_view path, std::string_view bytes) {
  std::string target = PathForWrite(path);
  int fd = OpenPlainFile(target, O_WRONLY | O_CREAT | O_APPEND);
  // One write call: a second call for the rest of a short write could land
  // after another node's record and interleave with it.
  ssize_t n;
  do n = write(fd, bytes.data(), bytes.size());
  while (n < 0 && errno == EINTR);
  if (n != static_cast<ssize_t>(bytes.size())) {
    int err = n < 0 ? errno : ENOSPC;
    if (n > 0) {
      // A full disk took part of the record: cut it off again unless
      // someone has appended behind it since.
      struct stat st;
      off_t end = lseek(fd, 0, SEEK_CUR);
      if (end >= n && fstat(fd, &st) == 0 && st.st_size == end) {
        int ignored = ftruncate(fd, end - n);
        (void)ignored;
      }
    }
    close(fd);
    errno = err;
    Fail("cannot write", target);
  }
  close(fd);
}

void CreateEmptyFile(std::string_view path) {
  std::string target = PathForWrite(path);
  close(OpenPlainFile(target, O_WRONLY | O_CREAT | O_TRUNC));
}

void CreateFileIfMissing(std::string_view path) {
  std::string target = PathForWrite(path);
  // No O_TRUNC: a node that appended since the name was looked up keeps
  // its record.
  close(OpenPlainFile(target, O_WRONLY | O_CREAT));
}

void DeleteFile(std::string_view path) {
  if (auto found = FindFile(path)) unlink(found->c_str());
}

}  // namespace kz
