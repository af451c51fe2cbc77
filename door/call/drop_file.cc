/*
 * Turns the lines of a BBS drop file into caller values, and does no input or output itself:
 * warnings and faults travel in the result beside the values. ReadDropFile picks the layout by
 * path, but a missing file goes to ReadDoorSys whatever its name and becomes a local call.
 * Run-time errors met while parsing a DOOR.SYS are caught and stored, so the fields read before
 * the bad line stay filled in.
 */
#include "door/call/drop_file.h"

#include <cmath>

#include "common/errors.h"
#include "common/text.h"
#include "door/call/door32_sys.h"

namespace kz {

namespace {

// A number of the drop file (line `n` of `path`) as an integer of the
// given range; a value outside it is an overflow, as in the file's fields.
int64_t Whole(double value, int64_t low, int64_t high, const std::string& path, int n) {
  // Written as a negated range test so that a NaN, for which both comparisons are false, is
  // refused too. It must come before the cast, because casting a double that does not fit the
  // integer is undefined.
  if (!(value >= static_cast<double>(low) && value <= static_cast<double>(high)))
    throw RunTimeError(kOverflow, path + " line " + std::to_string(n) + ": number too large");
  return static_cast<int64_t>(value);
}

}  // namespace

int DropFilePort(const std::string& line) {
  // The cut comes before the trim, so "  COM3:" becomes "  COM" and names no port, and "COM10:"
  // becomes "COM10", which lacks the colon.
  std::string field = line.substr(0, 5);
  field.resize(5, ' ');
  field = Trim(field);
  for (int n = 0; n <= 9; ++n)
    if (field == "COM" + std::to_string(n) + ":") return n;
  return -1;
}

DropFileReading ReadDoorSys(const std::string& path, const std::string& configPath,
                            const std::optional<std::vector<std::string>>& lines) {
  DropFileReading r;
  CallerSetup& c = r.call;
  if (!lines) {
    r.warning = StartUpWarning{2,
                               {"DOOR.SYS File Not Found!  Will try running in LOCAL mode ONLY!",
                                "Path to DOOR.SYS according to passed cfg file is " + path},
                               "the drop file " + path + " (" + configPath +
                                   " line 2) is not there: the call runs in LOCAL mode",
                               10};
    // A local run gets the local run's caller and time, not none at all.
    c = LocalCaller();
    return r;
  }
  const std::vector<std::string>& all = *lines;
  const std::string count = NumberText(static_cast<int64_t>(all.size()));
  if (all.size() < 35) {
    r.warning = StartUpWarning{
        3,
        {"Door.Sys contains under 35 lines of info.  It MAY be in the wrong",
         "format/type to use with this door.  If you are using a converter",
         "please try a different type.  It maybe in error.  To verify you",
         "may upload the door.sys to the support board and we will be glad",
         "to take a look at it for you!  The older door.sys files contain",
         "a minimum of 39 lines.  This is a warning message", "",
         "Continuing with program, ERROR probable but not certain....", ""},
        path + " has" + count + " lines, under 35: it may be in the wrong format; the call goes on",
        3};
  }
  auto line = [&](size_t n) -> const std::string& {
    if (n > all.size())
      throw RunTimeError(kReadPastEnd, path + " ends before line " + std::to_string(n) +
                                           " (it has" + count + " lines)");
    return all[n - 1];
  };
  try {
    int port = DropFilePort(line(1));
    if (port >= 0) c.comPort = port;
    // Text that is no number reads as 0, so "abc" gives rate 0 and no fault; "1E12" is outside the
    // 32-bit range and is an overflow.
    c.dteRate = static_cast<int32_t>(
        Whole(std::trunc(NumericValue(Trim(line(5)))), INT32_MIN, INT32_MAX, path, 5));
    c.callerName = line(10);
    // A half goes to the even neighbour: 45.5 gives 46, 44.5 gives 44.
    c.minutesAllowed = static_cast<int>(
        Whole(static_cast<double>(RoundHalfEven(NumericValue(line(19)))), -32768, 32767, path, 19));
    // The range check has already run, so 256 minutes become 60 while 40000 is an overflow; 99 is
    // kept.
    if (c.minutesAllowed >= 100) c.minutesAllowed = 60;
    std::string mode = Upper(Trim(line(20)));
    c.terminal = (mode == "GR" || mode == "RIP") ? TerminalType::kAnsi : TerminalType::kPlain;
    // Flow control is the port's: a local logon has none.
    if (all.size() >= 39 && c.comPort != 0 && Trim(line(39)) == "Y")
      c.flowControl = FlowControl::kRtsCts;
  } catch (const RunTimeError& e) {
    // Stored instead of passed on, so that a short file's warning still reaches the code that
    // shows it.
    r.fault = e;
  }
  return r;
}

DropFileReading ReadDoor32File(const std::string& path, const std::vector<std::string>& lines) {
  DropFileReading r;
  Door32Read read = ParseDoor32Sys(lines);
  if (!read.problem.empty()) {
    // The error trap logs it, with the call's end.
    r.warning = StartUpWarning{3, read.problem, "", 3};
    r.warning->lines.emplace_back();
    r.fault = RunTimeError(kReadPastEnd, path + ": " + read.problem[0]);
    return r;
  }
  r.call.comPort = 1;
  r.call.dteRate = read.sys.dteRate;
  r.call.callerName = read.sys.callerName;
  r.call.minutesAllowed = read.sys.minutesAllowed;
  r.call.terminal = read.sys.terminal;
  r.door32 = read.sys;
  return r;
}

DropFileReading ReadDropFile(const std::string& path, const std::string& configPath,
                             const std::optional<std::vector<std::string>>& lines) {
  if (lines && IsDoor32SysPath(path)) return ReadDoor32File(path, *lines);
  return ReadDoorSys(path, configPath, lines);
}

}  // namespace kz
