#include "maint/maint.h"

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

#include "common/calendar.h"
#include "common/config.h"
#include "common/errors.h"
#include "common/files.h"
#include "common/pool_lock.h"
#include "common/text.h"
#include "common/week_now.h"
#include "maint/maint_screen.h"

namespace kz {

namespace {

// WEEK.NOW as this program sees it.
struct MaintState {
  std::string week;     // trimmed; shown and written back, never interpreted
  WeekState file;       // as read: its status, and the line of an unknown one
  std::string dayText;  // trimmed
  float day = 0;
};

// Leaves the cursor where the run put it and the terminal's own colours for
// whatever runs next.
int Finish(AnsiConsole& console) {
  console.Write("\x1b[0m");
  console.Flush();
  return 0;
}

std::string FailureName(const RunTimeError& e) {
  switch (e.code) {
    case kFileNotFound:
      return "File not found";
    case kReadPastEnd:
      return "Input past end of file";
    case kPermissionDenied:
      return "Permission denied";
    case kBadFileName:
      return "Bad file name";
    default:
      return e.what();
  }
}

// The report of a failure that stops the run, on the screen below the box
// and on standard error (which cron mails to the sysop).
int FatalReport(AnsiConsole& console, const std::string& what) {
  console.MoveTo(13, 1);
  console.SetColour(7, 0);
  console.Write("KZ-MAINT stopped: " + what);
  console.NewLine();
  console.Write("WEEK.NOW was not changed.");
  console.NewLine();
  std::fprintf(stderr, "kz-maint: %s; WEEK.NOW was not changed\n", what.c_str());
  return Finish(console);
}

// Reads WEEK.NOW and shows it on rows 7 and 8; throws RunTimeError when the
// file is missing, short or cannot be shown.
MaintState ReadAndShowState(AnsiConsole& console) {
  WeekState raw = ReadWeekNow();
  MaintState s{Trim(raw.week), raw, Trim(raw.day)};
  double value = NumericValue(s.dayText);
  if (std::fabs(value) > FLT_MAX) throw RunTimeError(kOverflow, "day count overflows");
  s.day = static_cast<float>(value);
  console.SetColour(2, 1);
  WriteCentred(console, 7, "The Game is Presently on Week " + s.week);
  WriteCentred(console, 8,
               "The Zuzu has been running for " + s.dayText + " Day(s) before this Maintenance");
  return s;
}

// The missing-state screen, its pause, and the end of the run.
int MissingState(MaintHost& host) {
  MissingStateScreen(host.screen);
  host.screen.Flush();
  host.pause(kMissingStatePause);
  return Finish(host.screen);
}

int Run(std::string_view cmdTail, MaintHost& host) {
  AnsiConsole& console = host.screen;
  console.SetColour(7, 0);
  console.Clear();
  // The path is opened as typed (a case-blind match finds its file name).
  std::string configPath = LeftTrim(cmdTail);
  if (configPath.empty()) {
    console.Bell();
    console.Write("    Invoke Program with CFG on Command Line!");
    console.NewLine();
    console.Bell();
    return Finish(console);
  }

  DrawBanner(console);
  // A pool without WEEK.NOW is left as it is, without even a lock file.
  if (!FileExists(kWeekNowFile)) return MissingState(host);
  // The pool stays locked from reading WEEK.NOW to rewriting it, so that a
  // weekly update a door finishes meanwhile is never undone by the old state.
  std::optional<PoolLock> lock;
  PoolWaitNotice notice([&console] {
    WriteCentred(console, 12, kPoolWaitText);
    console.Flush();
  });
  try {
    lock.emplace();
  } catch (const RunTimeError& e) {
    return FatalReport(console, e.what());
  }
  MaintState state;
  try {
    state = ReadAndShowState(console);
  } catch (const NotAPlainFile& e) {
    return FatalReport(console, e.what());  // there, but no file to keep
  } catch (const RunTimeError&) {
    lock.reset();
    return MissingState(host);
  }

  std::vector<std::string> lines;
  try {
    lines = ReadConfigLines(configPath, 13);
  } catch (const NotAPlainFile& e) {
    return FatalReport(console, e.what());
  } catch (const RunTimeError& e) {
    return FatalReport(console, FailureName(e) + " (configuration file " + configPath + ")");
  }
  std::string openDayName = RightTrim(Upper(lines[9]));
  std::string lockDayName = RightTrim(Upper(lines[10]));
  int lockDay = DayNumber(lockDayName, 0);
  int startDay = DayNumber(openDayName, lockDay);

  WeekState next = state.file;
  float day = NewDayCount(state.day, Weekday(host.now()), startDay, next.status);
  console.SetColour(6, 1);
  WriteCentred(console, 9,
               "Maintenance has verified and set the Zuzu correctly to Day" + CountText(day));
  try {
    next.week = state.week;
    next.day = CountText(day) + " ";
    WriteWeekNow(next);
  } catch (const RunTimeError& e) {
    return FatalReport(console, FailureName(e) + " (" + kWeekNowFile + ")");
  }
  lock.reset();

  if (next.status == WeekStatus::kNeedUpdate) {
    console.Bell();
    console.Bell();
    console.SetColour(25, 1);
    WriteCentred(console, 10, "ZUZU NEEDS TO BE UPDATED !!");
  }
  console.SetColour(14, 1);
  console.Flush();
  host.pause(kResultPause);
  console.MoveTo(13, 1);
  return Finish(console);
}

}  // namespace

float NewDayCount(float day, int today, int start, WeekStatus& status) {
  if (day < 7) return static_cast<float>(((today - start) % 7 + 7) % 7 + 1);
  day += 1;
  if (day > 8) status = WeekStatus::kNeedUpdate;
  return day;
}

std::string CountText(float day) {
  if (day == std::floor(day) && std::fabs(day) < 1e7) return NumberText(static_cast<int64_t>(day));
  // Other counts the way a single-precision number prints: seven digits at
  // most, no zero before the point (" .5"), an exponent for large values.
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.7G", static_cast<double>(day));
  std::string s = buf;
  if (s.rfind("0.", 0) == 0) s.erase(0, 1);
  if (s.rfind("-0.", 0) == 0) s.erase(1, 1);
  return s[0] == '-' ? s : " " + s;
}

double PauseScale(const char* text) {
  if (text == nullptr || *text == '\0') return 1;
  char* end = nullptr;
  double scale = std::strtod(text, &end);
  if (*end != '\0' || !(scale >= 0) || scale > 1e6) return 1;
  return scale;
}

int RunMaintenance(std::string_view cmdTail, MaintHost& host) {
  try {
    return Run(cmdTail, host);
  } catch (const std::exception& e) {
    return FatalReport(host.screen, e.what());
  }
}

}  // namespace kz
