/*
 * Tries one byte string as the week file on each of its readers in turn: ReadWeekNow and
 * CurrentWeek, the door's start-up with its caller check, and the maintenance run. The steps share
 * one directory, and the file is written afresh before maintenance so that it starts from the
 * original bytes.
 */
#include <cstdio>

#include "bulletin/bull_config.h"
#include "common/config.h"
#include "common/errors.h"
#include "common/week_files.h"
#include "common/week_now.h"
#include "door/pool/caller_check.h"
#include "door/pool/week_state.h"
#include "fuzz/fuzz_targets.h"
#include "maint/maint.h"

namespace kz {

void FuzzWeekNow(std::string_view bytes) {
  ClearDirectory();
  WriteInput(kWeekNowFile, bytes);
  WriteInput("KZ.CFG", kFuzzConfig);
  try {
    WeekState state = ReadWeekNow();
    // Each item has its own try, so a bad first one does not keep the others from being tested.
    for (const std::string* line : {&state.week, &state.otherStatus, &state.day}) {
      try {
        WeekValue(*line);
      } catch (const RunTimeError&) {
      }
    }
  } catch (const RunTimeError&) {
  }
  CurrentWeek(1);

  // The door's start-up and caller check, on a Wednesday (door open).
  RunInCall([](Door& d) {
    d.call.startWeek = ReadConfigWeek("1");
    d.call.openDayName = "WEDNESDAY";
    d.call.lockDayName = "SUNDAY";
    // InitWeekState comes first because CheckCaller takes the week it returns.
    d.player.currentWeek = InitWeekState(d.call, d.clock.Now(), d.player.currentWeek);
    CheckCaller(d.call, d.call.callerName, d.call.storedName, DoorHours(d.call, d.clock.Now()),
                d.player.currentWeek);
  });

  // KZ-MAINT over the same file (it may rewrite it: done last).
  WriteInput(kWeekNowFile, bytes);
  static FILE* nowhere = fopen("/dev/null", "w");
  AnsiConsole console(nowhere, false);
  MaintHost host{console, [] { return DateTime{2024, 9, 11, 12, 0, 0}; }, [](double) {}};
  RunMaintenance("KZ.CFG", host);
}

}  // namespace kz
