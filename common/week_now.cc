/*
 * Converts between the lines of WEEK.NOW and a WeekState, using one table of status words for both
 * reading and writing.
 */
#include "common/week_now.h"

#include "common/errors.h"
#include "common/files.h"

namespace kz {

namespace {

struct StatusWord {
  WeekStatus status;
  const char* line;
};

// kOther has no entry here, which is what makes StatusLine fall back to the stored line.
constexpr StatusWord kStatusWords[] = {
    {WeekStatus::kComment, "COMMENT"},
    {WeekStatus::kUserUpdated, "USER UPDATED"},
    {WeekStatus::kNeedUpdate, "NEED UPDATE"},
};

}  // namespace

std::string StatusLine(const WeekState& state) {
  for (const auto& w : kStatusWords)
    if (w.status == state.status) return w.line;
  return state.otherStatus;
}

std::string WeekNowText(const WeekState& state) {
  return JoinLines({state.week, StatusLine(state), state.day});
}

WeekState ReadWeekNow() {
  auto lines = ReadLines(kWeekNowFile);
  if (lines.size() < 3) throw RunTimeError(kReadPastEnd, "WEEK.NOW is short");
  // Starts as kOther with the second line kept as read; a whole-line match below replaces the
  // state and drops that text.
  WeekState state{lines[0], WeekStatus::kOther, lines[2], lines[1]};
  for (const auto& w : kStatusWords)
    if (lines[1] == w.line) state = {lines[0], w.status, lines[2], ""};
  return state;
}

void WriteWeekNow(const WeekState& state) { WriteFileAtomic(kWeekNowFile, WeekNowText(state)); }

}  // namespace kz
