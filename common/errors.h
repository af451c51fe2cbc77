// The run-time errors of the pool programs, numbered as the door's error
// trap reports them.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace kz {

// The error numbers the programs raise, with the trap's own numbering.
enum ErrorCode {
  kIllegalArgument = 5,  // e.g. a game record without " at "
  kOverflow = 6,         // a number too large for its field
  kOutOfMemory = 7,
  kInternalError = 51,  // any other fault the program did not foresee
  kFileNotFound = 53,
  kCommIoError = 57,  // the caller's line failed
  kReadPastEnd = 62,  // a data file shorter than expected
  kBadFileName = 64,
  kPermissionDenied = 70,
};

// A run-time error: code as in ErrorCode, and what failed in words.
struct RunTimeError : std::runtime_error {
  RunTimeError(int errorCode, const std::string& what)
      : std::runtime_error(what), code(errorCode) {}
  int code;
  bool logged = false;  // what() is already in the error log
};

// The same error with the file it was reading named first, so that the
// error log says which file is damaged.
inline RunTimeError InFile(std::string_view path, const RunTimeError& e) {
  return RunTimeError(e.code, std::string(path) + ": " + e.what());
}

// The error code for a failed file call's errno.
int ErrorCodeFromErrno(int err);

}  // namespace kz
