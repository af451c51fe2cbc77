/*
 * Reads records one by one and decides from each one's numeric value whether it is a week marker
 * or a game, writing it back as a line of text. Warnings refer to record numbers, because the file
 * has no lines, and a record that draws a warning is still listed.
 */
#include "sched/list.h"

#include <cmath>
#include <cstdio>
#include <set>

#include "common/schedule_file.h"

namespace kz {

namespace {

std::string WeekText(double value) {
  char buf[64];
  // Whole values print in full, so 1234567 does not become 1.23457e+06; a value such as 2.5 takes
  // the %g form.
  if (value == std::floor(value) && std::fabs(value) < 1e15)
    snprintf(buf, sizeof buf, "%.0f", value);
  else snprintf(buf, sizeof buf, "%g", value);
  return buf;
}

}  // namespace

ScheduleListing ListSchedule(FILE* file) {
  ScheduleListing out;
  ScheduleReader reader(file);
  std::set<double> seen;
  bool inWeek = false;
  int record = 0, games = 0;
  double week = 0;
  while (!reader.AtEnd()) {
    std::string text = reader.ReadScheduleRecord();
    ++record;
    double value = RecordValue(text);
    if (value != 0) {
      week = value;
      inWeek = true;
      // A repeated week starts its own count from zero.
      games = 0;
      out.text += "WEEK " + WeekText(value) + "\n";
      if (!seen.insert(value).second)
        out.warnings.push_back(
            {record, "week " + WeekText(value) + " again: the door only uses its first games"});
      continue;
    }
    out.text += text + "\n";
    if (!inWeek)
      out.warnings.push_back({record, "a game before the first week: the door never shows it"});
    if (text.find(kGameSeparator) == std::string::npos)
      out.warnings.push_back({record, "no \" at \" in this game: the door stops the call here"});
    // Games before the first week are not counted, and equality gives one warning per week, at
    // game 101.
    if (inWeek && ++games == kMaxGames + 1)
      out.warnings.push_back({record, "week " + WeekText(week) + " has more than " +
                                          std::to_string(kMaxGames) +
                                          " games: the door refuses it"});
  }
  return out;
}

}  // namespace kz
