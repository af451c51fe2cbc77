/*
 * Turns the lines of a DOOR32.SYS into the facts of a call, or into messages for the sysop, and
 * then decides which connection the door talks over. Parsing only records the descriptor's number;
 * ChooseDoor32Line later asks the system, through DescribeHandle, what that number is. A result
 * that carries a problem may have its fields half filled, so `problem` has to be looked at first.
 */
#include "door/call/door32_sys.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <climits>

#include "common/errors.h"
#include "common/text.h"

namespace kz {

namespace {

constexpr int kDoor32Lines = 11;

// A line as it may be shown on the sysop's screen: control bytes blanked
// out, cut to fit one row.
std::string Shown(const std::string& line) {
  std::string s = line.substr(0, 30);
  for (char& c : s)
    if (static_cast<unsigned char>(c) < 32 || c == 127) c = '?';
  return s;
}

// An optional minus and 1 to 9 digits: a descriptor number as boards write it.
bool ReadHandle(const std::string& text, int& handle) {
  std::string t = Trim(text);
  size_t i = !t.empty() && t[0] == '-' ? 1 : 0;
  // An empty text or a lone minus fails here, and nine digits at most keep std::stoi within int:
  // 999999999 is below 2147483647. `handle` is written only on success.
  if (t.size() == i || t.size() - i > 9) return false;
  for (size_t j = i; j < t.size(); ++j)
    if (t[j] < '0' || t[j] > '9') return false;
  handle = std::stoi(t);
  return true;
}

}  // namespace

bool IsDoor32SysPath(std::string_view path) {
  size_t slash = path.find_last_of('/');
  std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  return EqualNoCase(name, "DOOR32.SYS");
}

Door32Read ParseDoor32Sys(const std::vector<std::string>& lines) {
  Door32Read r;
  if (static_cast<int>(lines.size()) < kDoor32Lines) {
    r.problem = {"DOOR32.SYS contains" + NumberText(static_cast<int64_t>(lines.size())) +
                     " lines of info; it must have 11.",
                 "It MAY be in the wrong format/type to use with this door."};
    return r;
  }
  std::string type = Trim(lines[0]);
  if (type == "0" || type == "1" || type == "2") {
    r.sys.commType = type[0] - '0';
  } else {
    r.problem.push_back("DOOR32.SYS line 1 (comm type) reads '" + Shown(lines[0]) +
                        "': it must be 0, 1 or 2.");
  }
  if (!ReadHandle(lines[1], r.sys.handle)) {
    r.problem.push_back("DOOR32.SYS line 2 (comm handle) reads '" + Shown(lines[1]) +
                        "': it must be a number.");
  }
  if (!r.problem.empty()) return r;

  double speed = NumericValue(Trim(lines[2]));
  // Clamped while still a double, because converting one outside the range of int32_t is
  // undefined.
  r.sys.dteRate = static_cast<int32_t>(std::clamp(speed, 0.0, double{INT32_MAX}));
  r.sys.callerName = lines[5];
  int64_t minutes = RoundHalfEven(NumericValue(lines[8]));
  // The limit applies to the rounded value: 99.5 becomes 100 and so 60, while 98.5 becomes 98 and
  // stays.
  r.sys.minutesAllowed =
      minutes >= 100 ? 60 : static_cast<int>(std::max<int64_t>(minutes, SHRT_MIN));
  r.sys.terminal = Trim(lines[9]) == "0" ? TerminalType::kPlain : TerminalType::kAnsi;
  return r;
}

HandleKind DescribeHandle(int fd) {
  struct stat st;
  if (fcntl(fd, F_GETFD) < 0 || fstat(fd, &st) != 0) return HandleKind::kClosed;
  return S_ISSOCK(st.st_mode) ? HandleKind::kSocket : HandleKind::kOther;
}

Door32Line ChooseDoor32Line(const Door32Sys& sys, HandleKind handle) {
  if (sys.commType == 0 || sys.handle <= 0) return Door32Line::kStdio;
  if (handle == HandleKind::kClosed) return Door32Line::kStdio;  // the board meant stdio
  // A pipe under type 2 falls back to stdio, but under type 1 it counts as serial.
  if (sys.commType == 2)
    return handle == HandleKind::kSocket ? Door32Line::kSocket : Door32Line::kStdio;
  return Door32Line::kSerial;
}

Door32Line ChooseDoor32Line(const Door32Sys& sys) {
  return ChooseDoor32Line(sys, DescribeHandle(sys.handle));
}

}  // namespace kz
