#include "door/play/check_caller.h"

#include "common/errors.h"
#include "common/files.h"
#include "common/pool_lock.h"
#include "common/records.h"
#include "common/text.h"
#include "common/week_now.h"
#include "door/call/input.h"
#include "door/call/sysop_keys.h"
#include "door/play/door_hours.h"
#include "door/play/lines.h"
#include "door/zuzu/scoreboard.h"
#include "door/zuzu/week_state.h"

namespace kz {

namespace {

bool SameName(std::string_view a, std::string_view b) {
  return !a.empty() && EqualNoCase(a, b);
}

bool LocalCall(const Door& d) { return Upper(d.call.cmdTail) == "LOCAL"; }

// Starts the pool at the configured first week: its empty picks file, then
// WEEK.NOW, so that the week never exists without its file. Under the
// pool's lock: of two nodes starting it at once, the second finds it
// started and empties nothing.
void StartPool(Door& d) {
  PoolLock lock;
  if (int onFile = WeekValue(ReadWeekNow().week); onFile != 0) {
    d.player.currentWeek = onFile;
    return;
  }
  int week = WeekValue(d.call.startWeek);
  CreateEmptyFile(PicksFileName(week));
  WriteWeekNow({d.call.startWeek, "COMMENT", "1"});
  d.player.currentWeek = week;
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

void CheckCaller(Door& d) {
  for (const std::string& name : d.call.lockedOutNames) {
    if (EqualNoCase(name, d.call.callerName)) {
      d.player.statusWord = "BADUSER";
      return;
    }
  }
  DoorHours(d);
  if (d.player.statusWord == "OK") {
    d.player.statusWord = "";
    WeekState state = ReadWeekNow();
    int fileWeek = WeekValue(state.week);
    if (fileWeek == 0) {
      if (d.player.currentWeek == 0) StartPool(d);
      return;
    }
    // Another node may have scored the week during this call: play the
    // week on file, never one whose picks were already counted.
    d.player.currentWeek = fileWeek;
    if (ResultsDue(state)) {
      d.player.statusWord = "NEED UPDATE";
      return;
    }
  } else {
    d.player.statusWord = "";
  }
  if (HasPicksRecord(d.player.currentWeek, SafeName(d.call.callerName)))
    d.player.statusWord = "ALREADY PLAYED";
}

bool CallerTrusted(const Door& d) {
  return d.call.trustSetting == "TRUST" || LocalCall(d) ||
         SameName(d.call.sysopName, d.call.callerName) ||
         SameName(d.call.trustSetting, d.call.callerName);
}

bool CallerIsSysopOrTrusted(const Door& d) {
  std::string caller = Upper(d.call.callerName);
  return (!caller.empty() && (caller == d.call.trustSetting || caller == d.call.sysopName)) ||
         LocalCall(d);
}

void AlreadyPlayedScreen(Door& d) {
  const auto white = &OutputLayer::WriteWhite, red = &OutputLayer::WriteRed;
  CentredLine(d, white, "You Have Already Selected Your Teams For the Week");
  CentredLine(d, white, "Please Wait Until the Results are Posted");
  CentredLine(d, white, "To Play Again !");
  CentredLine(d, red, d.player.separatorBar);
  CentredLine(d, &OutputLayer::WriteGreen, DoorLockedLine(d));
  CentredLine(d, &OutputLayer::WriteYellow,
              "See the Results of the DE Duvi on " + d.call.openDayName);
  CentredLine(d, red, d.player.separatorBar);
  Pause(d, 12);
  Scoreboard(d);
  EndCall(d);
}

}  // namespace kz
