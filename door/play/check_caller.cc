#include "door/play/check_caller.h"

#include "common/errors.h"
#include "common/files.h"
#include "common/pool_lock.h"
#include "common/records.h"
#include "common/text.h"
#include "common/week_now.h"
#include "door/call/input.h"
#include "door/play/door_hours.h"
#include "door/zuzu/week_state.h"

namespace kz {

namespace {

bool SameName(std::string_view a, std::string_view b) {
  return !a.empty() && EqualNoCase(a, b);
}

// Starts the pool at the configured first week `startWeek`: its empty
// picks file, then WEEK.NOW, so that the week never exists without its
// file; returns the pool's week. Under the pool's lock: of two nodes
// starting it at once, the second finds it started and empties nothing.
int StartPool(const std::string& startWeek) {
  PoolLock lock;
  if (int onFile = WeekValue(ReadWeekNow().week); onFile != 0) return onFile;
  int week = WeekValue(startWeek);
  CreateEmptyFile(PicksFileName(week));
  WriteWeekNow({startWeek, "COMMENT", "1"});
  return week;
}

}  // namespace

bool HasPicksRecord(int week, const std::string& stored) {
  // Each line is one record; a damaged line is no record and cannot shift
  // the lines after it. The file is read a piece at a time, up to the
  // caller's record.
  bool found = false;
  ForEachLine(PicksFileName(week), [&](std::string_view line) {
    ItemReader reader(line);
    try {
      found = reader.NextPair().name == stored;
    } catch (const RunTimeError&) {
    }
    return !found;
  });
  return found;
}

CallerCheck CheckCaller(const CallState& call, DoorHoursAnswer hours, int week) {
  for (const std::string& name : call.lockedOutNames)
    if (EqualNoCase(name, call.callerName)) return {CallerStatus::kLockedOut, week};
  if (hours == DoorHoursAnswer::kOpen) {
    WeekState state = ReadWeekNow();
    int fileWeek = WeekValue(state.week);
    if (fileWeek == 0) return {CallerStatus::kMayPlay, week == 0 ? StartPool(call.startWeek) : week};
    // Another node may have scored the week during this call: play the
    // week on file, never one whose picks were already counted.
    week = fileWeek;
    if (ResultsDue(state)) return {CallerStatus::kResultsDue, week};
  }
  if (HasPicksRecord(week, SafeName(call.callerName))) return {CallerStatus::kAlreadyPlayed, week};
  return {CallerStatus::kMayPlay, week};
}

bool CallerTrusted(const CallState& call) {
  return call.trustEveryone || call.localCall || SameName(call.sysopName, call.callerName) ||
         SameName(call.trustSetting, call.callerName);
}

bool CallerIsSysopOrTrusted(const CallState& call) {
  std::string caller = Upper(call.callerName);
  return (!caller.empty() && (caller == call.trustSetting || caller == call.sysopName)) ||
         call.localCall;
}

Screen AlreadyPlayedScreen(Door& d) {
  const auto white = Colour::kWhite, red = Colour::kRed;
  d.Out.Centred(white, "You Have Already Selected Your Teams For the Week");
  d.Out.Centred(white, "Please Wait Until the Results are Posted");
  d.Out.Centred(white, "To Play Again !");
  d.Out.Centred(red, d.player.separatorBar);
  d.Out.Centred(Colour::kGreen, DoorLockedLine(d.call));
  d.Out.Centred(Colour::kYellow,
              "See the Results of the DE Duvi on " + d.call.openDayName);
  d.Out.Centred(red, d.player.separatorBar);
  Pause(d, 12);
  return Screen::kLastScoreboard;
}

}  // namespace kz
