/*
 * Reads week numbers from text, builds and recognises week file names, and tells from the week
 * state whether results are due.
 */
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

bool IsWeekFileName(const std::string& name, const std::string& prefix, const std::string& suffix) {
  // At least one character must remain for the number, so "WEEK.DAT" fails for "WEEK" and ".DAT";
  // the size subtraction below also relies on this.
  if (name.size() <= prefix.size() + suffix.size()) return false;
  std::string digits = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
  return EqualNoCase(name.substr(0, prefix.size()), prefix) &&
         EqualNoCase(name.substr(name.size() - suffix.size()), suffix) &&
         digits.find_first_not_of("0123456789") == std::string::npos;
}

bool ResultsDue(const WeekState& state) {
  return state.status == WeekStatus::kNeedUpdate || NumericValue(state.day) >= 7;
}

void EmptyNextPicksFile(int week) {
  // Held across both the check and the emptying, so WEEK.NOW is not judged before the lock is
  // ours.
  PoolLock lock;
  if (!FileExists(kWeekNowFile) || WeekValue(ReadWeekNow().week) == week)
    CreateEmptyFile(PicksFileName(week + 1));
}

}  // namespace kz
