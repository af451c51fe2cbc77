/*
 * Builds dated error log entries and appends lines to the log, handing a failure back as a value.
 */
#include "common/error_log.h"

#include "common/files.h"

namespace kz {

std::string ErrorLogEntry(std::string_view who, std::string_view text, const DateTime& when) {
  std::string entry(who);
  entry += " on " + DateText(when) + " at " + TimeText(when) + ": ";
  entry += text;
  return entry;
}

std::optional<RunTimeError> AppendErrorLog(std::string_view lines, const char* newName) {
  try {
    // The lookup is inside the try, so a RunTimeError from it is returned too.
    auto found = FindFile(kErrorLogFile);
    AppendFile(found ? *found : std::string(newName), lines);
  } catch (const RunTimeError& e) {
    return e;
  }
  return std::nullopt;
}

}  // namespace kz
