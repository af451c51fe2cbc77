#include "door/call/error_trap.h"

#include "common/calendar.h"
#include "common/error_log.h"
#include "common/text.h"
#include "door/call/door_guards.h"
#include "door/call/door_title.h"
#include "door/call/terminal.h"
#include "door/platform/local_screen.h"

namespace kz {

namespace {

// The line number the report names: the door keeps none, and its reports
// keep their layout with 0 in its place.
constexpr int kReportedLine = 0;

// The line written first for the codes the door tells apart.
const char* FirstLine(int code) {
  switch (code) {
    case kCommIoError:
      return "Comm Port I/O Error";
    case kReadPastEnd:
      return "One of the DB files probably corrupt";
    case kBadFileName:
      return "Bad file name specified";
    case kFileNotFound:
      return "File not found";
    case kPermissionDenied:
      return "Permission denied";
    case kIllegalArgument:
      return "Possible Error in 'at' routine. Have SYSOP check and recompile KZ-PLAY.TXT File!";
    default:
      return nullptr;
  }
}

}  // namespace

std::string ErrorLogLine(const std::string& title, int code, const DateTime& when) {
  return title + " ERROR" + PlainNumber(code) + "at line" + PlainNumber(kReportedLine) + "on " +
         DateText(when) + " at " + TimeText(when);
}

void LogProblem(const CallClock& clock, const std::string& text) {
  AppendErrorLog(ErrorLogEntry(kProgramTitle, text, clock.Now()) + "\r\n", kDoorErrorLogName);
}

void ErrorTrap(Terminal& out, DoorGuards& guards, LocalScreen& screen, const CallClock& clock,
               const RunTimeError& error) {
  const std::string title = kProgramTitle;
  // A wait that gave up because a signal asked the door to end (the pool's
  // lock) is that end, not a fault.
  guards.EndIfAsked();
  try {
    if (const char* first = FirstLine(error.code)) {
      out.Line(first);
    }
    out.Line("Please notify SYSOP: Pgm failure in " + title);
    out.Line("Error " + NumberText(error.code) + " in line " + NumberText(kReportedLine));
    guards.Wait(2);
    DateTime when = clock.Now();
    std::string log = ErrorLogLine(title, error.code, when) + "\r\n";
    // The numbered line alone does not tell a sysop which file or device.
    if (error.code != kIllegalArgument && *error.what() && !error.logged)
      log += ErrorLogEntry(title, error.what(), when) + "\r\n";
    if (error.code == kIllegalArgument) {
      log += title +
             " Possible Error in 'at' routine. Check and Recompile KZ-PLAY.TXT File!\r\n"
             "You MUST use the keyword seperator 'at' in between your team choices or you "
             "may\r\n"
             "See Docs for full details!\r\n"
             "   \r\n";
    }
    // A log that cannot be written ends the report at once, told locally.
    if (auto failed = AppendErrorLog(log, kDoorErrorLogName)) throw *failed;
    out.EndLine();
    out.Line(Colour::kWhite, "\xAE Closing the Door and Returning to BBS -- Please Wait \xAF");
  } catch (const RunTimeError& second) {
    // A failure inside the report ends the program at once, told locally.
    screen.NewLine();
    screen.Write(std::string(second.what()) + " (error " + std::to_string(second.code) + ")");
    screen.NewLine();
  } catch (const std::exception& second) {
    screen.NewLine();
    screen.Write(second.what());
    screen.NewLine();
  }
  guards.Quit();
}

}  // namespace kz
