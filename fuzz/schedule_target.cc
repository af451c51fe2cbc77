#include <cstdio>

#include "common/errors.h"
#include "common/schedule_file.h"
#include "common/week_games.h"
#include "door/screens/schedule.h"
#include "fuzz/fuzz_targets.h"

namespace kz {

void FuzzSchedule(std::string_view bytes) {
  ClearDirectory();
  WriteInput(kScheduleFile, bytes);

  // Every record of the file, as the compiler's lister and the loader see it.
  if (FILE* file = fopen(kScheduleFile, "rb")) {
    ScheduleReader reader(file);
    while (!reader.AtEnd()) {
      std::string record = reader.ReadScheduleRecord();
      RecordValue(record);
      RecordTextFault(record);
      try {
        GameLine(record);
      } catch (const RunTimeError&) {
      }
    }
    fclose(file);
  }

  // The door loading weeks 1 and 2 for the pick screen and for results
  // entry; the caller answers every game and confirms, then hangs up.
  for (int week : {1, 2}) {
    for (PickUse use : {PickUse::kPicks, PickUse::kResults}) {
      RunInCall(
          [&](Door& d) {
            d.player.currentWeek = week;
            LoadWeekSchedule(ScreensOf(d), use);
          },
          std::string(120, '1') + "C\r");
    }
  }
}

}  // namespace kz
