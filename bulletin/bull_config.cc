/*
 * Picks the bulletins' settings out of the configuration by line position, and finds the week to
 * report, with the configured start week as its fallback.
 */
#include "bulletin/bull_config.h"

#include "common/config.h"
#include "common/errors.h"
#include "common/files.h"
#include "common/text.h"
#include "common/week_now.h"

namespace kz {

BullConfig ParseBullConfig(const std::vector<std::string>& lines) {
  BullConfig c;
  // Indexes are one less than the line numbers; at() throws std::out_of_range when the list is too
  // short.
  c.asciiBulletinPath = Trim(lines.at(4));
  c.ansiBulletinPath = Trim(lines.at(5));
  c.startWeek = RoundHalfEven(NumericValue(lines.at(6)));
  c.totalWeeks = lines.at(7);
  c.openDayName = Upper(lines.at(9));
  c.lockDayName = Upper(lines.at(10));
  c.menuComment = MenuComment(lines.at(12));
  return c;
}

int64_t CurrentWeek(int64_t startWeek) {
  std::vector<std::string> lines;
  try {
    lines = ReadLines(kWeekNowFile);
  } catch (const RunTimeError&) {
    return startWeek;  // no week state yet: silently the configured start
  }
  if (lines.empty()) return startWeek;
  // A first line without a number gives 0, not startWeek.
  return RoundHalfEven(NumericValue(lines[0]));
}

}  // namespace kz
