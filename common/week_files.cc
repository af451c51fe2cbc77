#include "common/week_files.h"

#include "common/errors.h"
#include "common/files.h"
#include "common/pool_lock.h"
#include "common/text.h"

namespace kz {

int WeekValue(std::string_view text) {
  double value = NumericValue(text);
  if (value < -32768.5 || value > 32767.5)
    throw RunTimeError(kOverflow, "week number out of range: " + std::string(text));
  return static_cast<int>(RoundHalfEven(value));
}

std::string PicksFileName(int week) { return "WEEK" + std::to_string(week) + ".DAT"; }

bool ResultsDue(const WeekState& state) {
  return state.status == "NEED UPDATE" || NumericValue(state.day) >= 7;
}

void EmptyNextPicksFile(int week) {
  PoolLock lock;
  if (!FileExists(kWeekNowFile) || WeekValue(ReadWeekNow().week) == week)
    CreateEmptyFile(PicksFileName(week + 1));
}

}  // namespace kz
