// Pool files: finding them whatever the case of their names, reading lines,
// and writing so that a crash never leaves a torn file.
#pragma once

#include <sys/types.h>

#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/errors.h"

namespace kz {

// Thrown for a name that is there but is not a plain file (a named pipe, a
// socket, a device, a directory): it is read as a damaged file would be.
struct NotAPlainFile : RunTimeError {
  NotAPlainFile(const std::string& path, const std::string& kind)
      : RunTimeError(kReadPastEnd, path + " is " + kind + ", not a plain file") {}
};

// Whether an open that writes may go through a symbolic link: pool files
// never do; a bulletin path is meant to point into the board's folders.
enum class WriteLinks { kRefuse, kFollow };

// Opens `path` without ever blocking (a named pipe, a device) and only when
// it is a plain file, which it then returns in blocking mode. Anything that
// creates, truncates or writes goes through no symbolic link unless
// `links` allows it. A refused file is noted in the error log. Throws
// NotAPlainFile, RunTimeError 70 for a link, or RunTimeError from errno.
int OpenPlainFile(const std::string& path, int flags, mode_t mode = 0644,
                  WriteLinks links = WriteLinks::kRefuse);

// While alive, every file refused by the checks below is also told to
// `report`, with the error's message (KZ-BULL and KZ-MAINT show it on their
// screen and standard error); the report before it comes back afterwards.
class RefusedFileReport {
 public:
  explicit RefusedFileReport(std::function<void(const std::string&)> report);
  ~RefusedFileReport();
  RefusedFileReport(const RefusedFileReport&) = delete;
  RefusedFileReport& operator=(const RefusedFileReport&) = delete;

 private:
  std::function<void(const std::string&)> previous_;
};

// The check of OpenPlainFile for a descriptor opened with O_NONBLOCK: closes
// it and throws NotAPlainFile (noted in the error log) unless it is a plain
// file; otherwise clears O_NONBLOCK.
void RequirePlainFile(int fd, const std::string& path);

// The path of an existing entry named `path` (a file, or whatever else
// stands under that name, for its reader to refuse), found as typed or else
// by a case-blind match of its last component in its directory; nullopt if
// none.
std::optional<std::string> FindFile(std::string_view path);

// True when FindFile finds the file.
bool FileExists(std::string_view path);

// The path to write `path` at: the existing file of that name in any case,
// otherwise the name as given (pool files are given upper-case names).
std::string PathForWrite(std::string_view path);

// Reads a whole plain file, or at most `limit` bytes of it from `offset`
// on, with room for `room` bytes more (what its caller appends, without
// moving a large text); throws RunTimeError (53, 70, ...) when it cannot,
// NotAPlainFile for anything else.
std::string ReadFile(std::string_view path, size_t offset = 0, size_t limit = -1, size_t room = 0);

// Has the disk start taking the file's bytes not yet on it, without
// waiting, so that a flush to come finds them done or on their way. A
// missing file, or a system that cannot, is no error: the flush does it all.
void StartFlush(std::string_view path);

// The plain file `path` open for reading as a stream (OpenPlainFile's
// checks); the caller closes it. Throws as OpenPlainFile does.
FILE* OpenPlainStream(const std::string& path);

// Splits bytes into lines ended by CR LF or LF; a last line without an end
// counts as a line, an empty tail does not. Ctrl-Z bytes ending the file
// (DOS's end-of-text mark) are dropped.
std::vector<std::string> SplitLines(std::string_view bytes);

// ReadFile then SplitLines.
std::vector<std::string> ReadLines(std::string_view path);

// The lines of SplitLines one by one, read a piece at a time so that a
// large file is never held whole; stops when `line` returns false. Throws
// RunTimeError as ReadFile.
void ForEachLine(std::string_view path, const std::function<bool(std::string_view)>& line);

// Joins lines, each ended by CR LF.
std::string JoinLines(const std::vector<std::string>& lines);

// When a written file reaches the disk: before it replaces the old one, or
// later, by its caller (a journalled update flushes all its files at once).
enum class Flush { kNow, kByCaller };

// Replaces the file with `bytes`: written beside it in a file created
// afresh (never through a link planted under its name), flushed (unless
// kByCaller), then renamed over it. Throws RunTimeError when it cannot, or
// when the file is a link or not a plain file.
void WriteFileAtomic(std::string_view path, std::string_view bytes, Flush flush = Flush::kNow);

// A file replaced as WriteFileAtomic replaces it, its bytes given piece by
// piece, so that a large file is never held whole: the new file is written
// beside the old one and Commit renames it over; without Commit the new
// file goes and the old one stays.
class FileReplacement {
 public:
  // Creates the new file beside `path`. Throws as WriteFileAtomic.
  explicit FileReplacement(std::string_view path, Flush flush = Flush::kNow);
  // Appends `bytes` to the new file. Throws RunTimeError when it cannot.
  void Write(std::string_view bytes);
  // Has the disk start taking what was written so far, without waiting, so
  // that the caller's flush finds it done or on its way.
  void StartFlush();
  // Flushes (unless kByCaller) and renames the new file over the old one.
  // Throws RunTimeError when it cannot.
  void Commit();
  ~FileReplacement();
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;

 private:
  std::string target_, temp_;
  Flush flush_;
  int fd_ = -1;
};

// Writes all of `bytes` to `fd`, again after short writes and signals;
// false (errno set) when the descriptor refuses them.
bool WriteAll(int fd, std::string_view bytes);

// Appends `bytes` with one write, creating the file when missing, so that
// writers on several nodes never interleave. Throws RunTimeError (a link
// or an odd file included).
void AppendFile(std::string_view path, std::string_view bytes);

// Creates the file empty (truncating one that exists). Throws RunTimeError.
void CreateEmptyFile(std::string_view path);

// Creates the file empty unless it exists (in any case of its name); one
// that exists, with whatever records other nodes appended, is left as it
// is, however the two race. Throws RunTimeError.
void CreateFileIfMissing(std::string_view path);

// Deletes the file whatever the case of its name; no error when missing.
void DeleteFile(std::string_view path);

}  // namespace kz
