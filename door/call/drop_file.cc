#include "door/call/drop_file.h"

#include <cmath>

#include "common/errors.h"
#include "common/files.h"
#include "common/text.h"
#include "door/call/door32_sys.h"
#include "door/call/error_trap.h"
#include "door/call/input.h"
#include "door/platform/host.h"
#include "door/platform/local_screen.h"

namespace kz {

namespace {

void Bells(Door& d, int n) {
  for (int i = 0; i < n; ++i) d.host.Bell();
}

void WriteLines(LocalScreen& s, std::initializer_list<const char*> lines) {
  for (const char* line : lines) {
    s.Write(line);
    s.NewLine();
  }
}

// A number of the drop file (line `n` of `path`) as an integer of the
// given range; a value outside it is an overflow, as in the file's fields.
int64_t Whole(double value, int64_t low, int64_t high, const std::string& path, int n) {
  if (!(value >= static_cast<double>(low) && value <= static_cast<double>(high)))
    throw RunTimeError(kOverflow, path + " line " + std::to_string(n) + ": number too large");
  return static_cast<int64_t>(value);
}

}  // namespace

int DropFilePort(const std::string& line) {
  std::string field = line.substr(0, 5);
  field.resize(5, ' ');
  field = Trim(field);
  for (int n = 0; n <= 9; ++n)
    if (field == "COM" + std::to_string(n) + ":") return n;
  return -1;
}

void ReadDropFile(Door& d) {
  CallState& c = d.call;
  LocalScreen& s = d.screen;
  auto found = FindFile(c.dropFilePath);
  if (!found) {
    s.Clear();
    Bells(d, 2);
    s.Write("DOOR.SYS File Not Found!  Will try running in LOCAL mode ONLY!");
    s.NewLine();
    s.Write("Path to DOOR.SYS according to passed cfg file is " + c.dropFilePath);
    s.NewLine();
    LogProblem(d.clock, "the drop file " + c.dropFilePath + " (" + c.configPath +
                            " line 2) is not there: the call runs in LOCAL mode");
    Pause(d, 10);
    c.comPort = 0;
    // A local run gets the local run's caller and time, not none at all.
    SetCallerName(c, "Sysop");
    c.minutesAllowed = 100;
    return;
  }
  std::vector<std::string> lines = ReadLines(*found);
  if (IsDoor32SysPath(c.dropFilePath)) {
    c.door32Sys = ApplyDoor32Sys(d, lines);
    c.door32 = true;
    return;
  }
  if (lines.size() < 35) {
    s.Clear();
    Bells(d, 3);
    WriteLines(s, {"Door.Sys contains under 35 lines of info.  It MAY be in the wrong",
                   "format/type to use with this door.  If you are using a converter",
                   "please try a different type.  It maybe in error.  To verify you",
                   "may upload the door.sys to the support board and we will be glad",
                   "to take a look at it for you!  The older door.sys files contain",
                   "a minimum of 39 lines.  This is a warning message", "",
                   "Continuing with program, ERROR probable but not certain....", ""});
    LogProblem(d.clock, c.dropFilePath + " has" + NumberText(static_cast<int64_t>(lines.size())) +
                            " lines, under 35: it may be in the wrong format; the call goes on");
    Pause(d, 3);
  }
  auto line = [&](size_t n) -> const std::string& {
    if (n > lines.size())
      throw RunTimeError(kReadPastEnd,
                         c.dropFilePath + " ends before line " + std::to_string(n) + " (it has" +
                             NumberText(static_cast<int64_t>(lines.size())) + " lines)");
    return lines[n - 1];
  };
  int port = DropFilePort(line(1));
  if (port >= 0) c.comPort = port;
  c.dteRate = static_cast<int32_t>(
      Whole(std::trunc(NumericValue(Trim(line(5)))), INT32_MIN, INT32_MAX, c.dropFilePath, 5));
  SetCallerName(c, line(10));
  c.minutesAllowed =
      static_cast<int>(Whole(static_cast<double>(RoundHalfEven(NumericValue(line(19)))), -32768,
                             32767, c.dropFilePath, 19));
  if (c.minutesAllowed >= 100) c.minutesAllowed = 60;
  std::string mode = Upper(Trim(line(20)));
  c.terminal = (mode == "GR" || mode == "RIP") ? TerminalType::kAnsi : TerminalType::kPlain;
  if (lines.size() >= 39 && c.comPort != 0) {
    std::string flow = Trim(line(39));
    if (flow == "Y") c.flowControl = FlowControl::kRtsCts;
    if (flow == "N") c.flowControl = FlowControl::kNone;
  }
}

}  // namespace kz
