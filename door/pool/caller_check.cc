#include "door/pool/caller_check.h"

#include "common/errors.h"
#include "common/files.h"
#include "common/pool_lock.h"
#include "common/records.h"
#include "common/text.h"
#include "common/week_files.h"
#include "common/week_now.h"
#include "door/pool/door_hours.h"
#include "door/pool/week_state.h"

namespace kz {

namespace {

// Starts the pool at the configured first week `startWeek`: its empty
// picks file, then WEEK.NOW, so that the week never exists without its
// file; returns the pool's week. Under the pool's lock: of two nodes
// starting it at once, the second finds it started and empties nothing.
int StartPool(const ConfigWeek& startWeek) {
  PoolLock lock;
  if (FileExists(kWeekNowFile))
    if (int onFile = WeekValue(ReadWeekNow().week); onFile != 0) return onFile;
  int week = WeekOf(startWeek);
  CreateEmptyFile(PicksFileName(week));
  WriteWeekNow({startWeek.words, WeekStatus::kComment, "1"});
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

CallerCheck CheckCaller(const Config& config, const std::string& callerName,
                        const std::string& storedName, DoorHoursAnswer hours, int week) {
  for (const std::string& name : config.lockedOutNames)
    if (EqualNoCase(name, callerName)) return {CallerStatus::kLockedOut, week};
  if (hours == DoorHoursAnswer::kOpen) {
    // Unset at the call's start, or the season put away during the call
    // (WEEK.NOW gone): the pool starts anew either way.
    if (!FileExists(kWeekNowFile)) return {CallerStatus::kMayPlay, StartPool(config.startWeek)};
    WeekState state = ReadWeekNow();
    int fileWeek = WeekValue(state.week);
    if (fileWeek == 0) return {CallerStatus::kMayPlay, StartPool(config.startWeek)};
    // Another node may have scored the week during this call: play the
    // week on file, never one whose picks were already counted.
    week = fileWeek;
    if (ResultsDue(state)) return {CallerStatus::kResultsDue, week};
  }
  if (HasPicksRecord(week, storedName)) return {CallerStatus::kAlreadyPlayed, week};
  return {CallerStatus::kMayPlay, week};
}

bool StorePicksRecord(int week, const std::string& storedName, const std::string& picks) {
  // Under the pool's lock, and only while the pool is on the caller's week:
  // once another node has scored it, a record would never be scored. Nor
  // when the same caller, on another node, stored a record meanwhile: the
  // update would score them twice.
  // Without WEEK.NOW the season was put away meanwhile (or never started):
  // the record would land in a pool of another season.
  PoolLock lock;
  if (!FileExists(kWeekNowFile) || WeekValue(ReadWeekNow().week) != week) return false;
  std::string file = PicksFileName(week);
  if (FileExists(file) && HasPicksRecord(week, storedName)) return false;
  AppendRecord(file, storedName, picks);
  return true;
}

}  // namespace kz
