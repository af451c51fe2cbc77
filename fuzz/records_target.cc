/*
 * Feeds one byte string to the code that reads the pool's two-item files, first straight through
 * ItemReader, then as the files of a made-up pool in week 5. The file readers, the bulletin, the
 * week in review, the caller check, the scoreboard and the weekly update then run in turn over
 * that pool. They share one directory, so whatever an earlier step writes is what a later one
 * reads.
 */
#include <cstdio>

#include "bulletin/run.h"
#include "common/errors.h"
#include "common/records.h"
#include "door/pool/caller_check.h"
#include "door/pool/week_state.h"
#include "door/screens/scoreboard.h"
#include "door/screens/update.h"
#include "door/screens/week_review.h"
#include "fuzz/fuzz_targets.h"

namespace kz {

void FuzzRecords(std::string_view bytes) {
  ClearDirectory();
  ItemReader reader(bytes);
  try {
    while (!reader.AtEnd()) reader.NextPair();
  } catch (const RunTimeError&) {
  }

  // The same bytes as every two-item file of a pool in week 5.
  for (const char* name : {"KZ-ZUZU.DAT", "WEEKLY.DAT", "WEEKLY.WIN", "WEEK5.DAT", "WEEK4.BAK"})
    WriteInput(name, bytes);
  // Week 5 here and in WEEK.NOW goes with WEEK5.DAT and WEEK4.BAK above, so the current and the
  // previous week both have a file.
  WriteInput("KZ.CFG", kFuzzConfig);
  WriteInput("WEEK.NOW", " 5 \r\nNEED UPDATE\r\n 9 \r\n");
  WriteInput("KZ-ZUZU.LOG",
             "X Updating Zuzu on 09-05-2024 20:00:00  *WEEK*= 4\r\n\r\n"
             "               A                    at                    B  1\r\n"
             "*END*\r\n");
  // Stands outside the try: a RunTimeError from the tolerant reader would leave this function,
  // while one from ReadPairs below is a normal answer to bad bytes.
  ReadPairsTolerant("KZ-ZUZU.DAT", 200);
  try {
    ReadPairs("KZ-ZUZU.DAT");
    CopyRecords("WEEKLY.WIN", "POOL9.BAK");
  } catch (const RunTimeError&) {
  }

  // Static, so that repeated calls share one open stream and do not use up file descriptors.
  static FILE* nowhere = fopen("/dev/null", "w");
  AnsiConsole console(nowhere, false);
  // The fixed clock keeps the outcome from depending on the time of the run.
  BullHost host{console, [] { return DateTime{2024, 9, 11, 12, 0, 0}; }, [](double) {}};
  RunBulletin("KZ.CFG", host);

  // The week in review of week 4 (its picks backup is these bytes).
  RunInCall(
      [](Door& d) {
        d.player.currentWeek = 5;
        WeekReview(d.Out, d.call, d.player);
      },
      "4\r\r\r");

  // The caller check (reads the picks file), the scoreboards, then the
  // weekly update of week 5 over these files.
  RunInCall(
      [](Door& d) {
        d.call.openDayName = "WEDNESDAY";
        d.call.lockDayName = "SUNDAY";
        d.call.computerPlays = true;
        d.player.currentWeek = 5;
        d.player.currentWeek = CheckCaller(d.call, d.call.callerName, d.call.storedName,
                                           DoorHours(d.call, d.clock.Now()), 5)
                                   .week;
        Scoreboard(d.Out, d.call, d.player);
        // CheckCaller may have put another week here, so 5 is set again for the update.
        d.player.currentWeek = 5;
        d.player.games = {
            {"game one", Pick::kVisitor}, {"game two", Pick::kHome}, {"game three", Pick::kTie}};
        d.player.currentWeek = UpdateWeek(CallerResults(d.player, d.call.callerName,
                                                        d.call.computerPlays, d.clock.Now()),
                                          d.random)
                                   .poolWeek;
      },
      "\r\r\r\r");
}

}  // namespace kz
