// Pool files: finding them whatever the case of their names, reading lines,
// and writing so that a crash never leaves a torn file.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kz {

// The path of an existing file named `path`, found as typed or else by a
// case-blind match of its last component in its directory; nullopt if none.
std::optional<std::string> FindFile(std::string_view path);

// True when FindFile finds the file.
bool FileExists(std::string_view path);

// The path to write `path` at: the existing file of that name in any case,
// otherwise the name as given (pool files are given upper-case names).
std::string PathForWrite(std::string_view path);

// Reads a whole file; throws RunTimeError (53, 70, ...) when it cannot.
std::string ReadFile(std::string_view path);

// Splits bytes into lines ended by CR LF or LF; a last line without an end
// counts as a line, an empty tail does not. Ctrl-Z bytes ending the file
// (DOS's end-of-text mark) are dropped.
std::vector<std::string> SplitLines(std::string_view bytes);

// ReadFile then SplitLines.
std::vector<std::string> ReadLines(std::string_view path);

// Joins lines, each ended by CR LF.
std::string JoinLines(const std::vector<std::string>& lines);

// Replaces the file with `bytes`: written beside it, flushed, then renamed
// over it. Throws RunTimeError when it cannot.
void WriteFileAtomic(std::string_view path, std::string_view bytes);

// Writes all of `bytes` to `fd`, again after short writes and signals;
// false (errno set) when the descriptor refuses them.
bool WriteAll(int fd, std::string_view bytes);

// Appends `bytes` with one write, creating the file when missing, so that
// writers on several nodes never interleave. Throws RunTimeError.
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
