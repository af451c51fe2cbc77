/*
 * Finds one week in the schedule file and turns its game records into fixed-layout lines.
 * ReadWeekGames skips records until one has the week's number as its value, then passes the
 * following records through GameLine until the next marker.
 */
#include "common/week_games.h"

#include <cstdio>
#include <memory>

#include "common/errors.h"
#include "common/files.h"
#include "common/schedule_file.h"

namespace kz {

std::string GameLine(std::string_view record) {
  size_t p = record.find(kGameSeparator);
  if (p == std::string_view::npos)
    throw RunTimeError(kIllegalArgument, "a game without \" at \": " + std::string(record));
  std::string visitor(record.substr(0, p));
  std::string home(record.substr(p + kGameSeparator.size()));
  if (visitor.size() < 20) visitor.append(20 - visitor.size(), ' ');
  if (home.size() < 20) home.insert(0, 20 - home.size(), ' ');
  return std::string(15, ' ') + visitor + " at " + home;
}

std::optional<std::vector<std::string>> ReadWeekGames(int week) {
  auto found = FindFile(kScheduleFile);
  std::unique_ptr<FILE, int (*)(FILE*)> file(found ? OpenPlainStream(*found) : nullptr, fclose);
  if (!file) return std::nullopt;
  ScheduleReader reader(file.get());
  for (;;) {
    if (reader.AtEnd()) return std::nullopt;
    if (RecordValue(reader.ReadScheduleRecord()) == week) break;
  }
  std::vector<std::string> games;
  for (;;) {
    // The end of the file stands in as one more marker, so the last week in the file ends the same
    // way as the others.
    std::string record = reader.AtEnd() ? "99999" : reader.ReadScheduleRecord();
    // A value of 0 means a game record; any other value is a marker and closes the week.
    if (RecordValue(record) != 0) return games;
    // The pick screen and the picks record hold 100 games.
    if (static_cast<int>(games.size()) == kMaxGames)
      throw RunTimeError(kOverflow, "more than 100 games in week " + std::to_string(week));
    games.push_back(GameLine(record));
  }
}

}  // namespace kz
