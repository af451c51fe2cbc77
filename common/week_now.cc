#include "common/week_now.h"

#include "common/errors.h"
#include "common/files.h"

namespace kz {

WeekState ReadWeekNow() {
  auto lines = ReadLines(kWeekNowFile);
  if (lines.size() < 3) throw RunTimeError(kReadPastEnd, "WEEK.NOW is short");
  return {lines[0], lines[1], lines[2]};
}

void WriteWeekNow(const WeekState& state) {
  WriteFileAtomic(kWeekNowFile, JoinLines({state.week, state.status, state.day}));
}

}  // namespace kz
