// The pool's error log, shared by every program: its name, its dated line,
// and the one writer, which never lets a failed write end the program.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "common/calendar.h"
#include "common/errors.h"

namespace kz {

// The error log: one file whatever the case of its name.
inline constexpr const char* kErrorLogFile = "KZ-ZUZU.ERR";
// The name the door creates it under when the pool has none yet.
inline constexpr const char* kDoorErrorLogName = "KZ-ZUZU.err";

// The log's dated line that says what went wrong, in words:
// "DE Duvi on 09-12-1993 at 20:15:07: open KZ.ANS: No such file or directory".
std::string ErrorLogEntry(std::string_view who, std::string_view text, const DateTime& when);

// Appends `lines` (whole lines, each ending in CR LF) to the error log in
// one write, creating it as `newName` when there is none. Returns the
// failure when the log could not be written (nullopt when it was): the
// program's own report of the fault still stands.
std::optional<RunTimeError> AppendErrorLog(std::string_view lines,
                                           const char* newName = kErrorLogFile);

}  // namespace kz
