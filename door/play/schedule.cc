/*
 * Finds the current week's games in the schedule file, lays them out in columns and runs the pick
 * screen on them. The file is a run of records in which a non-zero value marks a week and a value
 * of 0 a game, so a week's games are the records between its marker and the next. The pick
 * screen's result decides whether to return to the menu, go back to the results title, or load and
 * ask again. A week that cannot be found ends in the season-over screen.
 */
#include "door/play/schedule.h"

#include <cstdio>
#include <memory>

#include "common/errors.h"
#include "common/files.h"
#include "common/schedule_file.h"
#include "door/call/input.h"
#include "door/call/output.h"
#include "door/play/lines.h"
#include "door/play/pick_screen.h"

namespace kz {

namespace {

using FilePtr = std::unique_ptr<FILE, int (*)(FILE*)>;

FilePtr OpenSchedule() {
  auto found = FindFile(kScheduleFile);
  // A null pointer is fine here: unique_ptr does not call fclose when it holds nothing.
  return FilePtr(found ? fopen(found->c_str(), "rb") : nullptr, fclose);
}

// Reads the week's game records into gameLines; false when the file is
// missing or empty or has no marker for the week.
bool LoadGames(Door& d) {
  FilePtr file = OpenSchedule();
  if (!file) return false;
  ScheduleReader reader(file.get());
  if (reader.AtEnd()) return false;
  for (;;) {
    if (reader.AtEnd()) return false;
    if (RecordValue(reader.ReadScheduleRecord()) == d.player.currentWeek) break;
  }
  // Reached only when the marker was found; until then the games loaded earlier stay in place.
  d.player.gameLines.clear();
  for (;;) {
    // The end of the file counts as one more week marker, so the last week needs none after it.
    std::string record = reader.AtEnd() ? "99999" : reader.ReadScheduleRecord();
    if (RecordValue(record) != 0) break;
    // Tested before the record is added: the hundredth game is accepted and the next one throws.
    if (static_cast<int>(d.player.gameLines.size()) == kMaxGames) {
      // The pick screen and the picks record hold 100 games: refuse the
      // week before anything is shown or stored.
      d.Out.outLine = "Week " + std::to_string(d.player.currentWeek) +
                      " of NFL.TXT has more than 100 games. Have SYSOP check and "
                      "recompile KZ-PLAY.TXT File!";
      d.Out.Put();
      throw RunTimeError(kOverflow, "more than 100 games in week " +
                                        std::to_string(d.player.currentWeek));
    }
    d.player.gameLines.push_back(record);
    // The new size is the game's number counted from 1, as FormatGameLine expects.
    FormatGameLine(d, static_cast<int>(d.player.gameLines.size()));
  }
  d.player.gameCount = static_cast<int>(d.player.gameLines.size());
  return true;
}

}  // namespace

// Splits at the first separator, pads the visitor on the right and the home team on the left to 20
// characters, and indents by 15. For "REDS at BLUES" that is 15 blanks, REDS and 16 blanks, " at
// ", then 15 blanks and BLUES: 59 characters. Longer names are not cut and widen the line.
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

// Replaces the raw record in place, so it may run only once per entry; a second run would indent
// the line again. A number outside the list makes at() throw.
void FormatGameLine(Door& d, int i) {
  std::string& entry = d.player.gameLines.at(i - 1);
  entry = GameLine(entry);
}

ScheduleEnd LoadWeekSchedule(Door& d) {
  for (;;) {
    NewScreen(d);
    if (d.player.callMode != "USERUPDATE") {
      EmptyLine(d);
      EmptyLine(d);
    }
    CentredLine(d, &OutputLayer::WriteGreen, "Searching Database !  One Moment Please....");
    if (!LoadGames(d)) {
      SeasonOverScreen(d);
      return ScheduleEnd::Menu;
    }
    // Set before PickScreen, which draws this bar around its titles.
    d.player.separatorBar = std::string(49, '\x16');
    switch (PickScreen(d)) {
      case PickEnd::Menu:
        return ScheduleEnd::Menu;
      case PickEnd::ResultsTitle:
        return ScheduleEnd::ResultsTitle;
      case PickEnd::Reload:
        // Leaves the switch only; the loop then reads the file again and starts with fresh picks.
        break;
    }
  }
}

// Also what the caller sees when the schedule file is missing or empty, since LoadGames reports
// those cases alike.
void SeasonOverScreen(Door& d) {
  const auto yellow = &OutputLayer::WriteYellow, blue = &OutputLayer::WriteBlue;
  NewScreen(d);
  EmptyLine(d);
  d.player.separatorBar = std::string(49, '\x16');
  CentredLine(d, blue, d.player.separatorBar);
  EmptyLine(d);
  CentredLine(d, yellow, "THANK YOU for Playing the DE Duvi  !");
  CentredLine(d, yellow, "According to the game data file the");
  CentredLine(d, &OutputLayer::WriteRed, "SEASON HAS CONCLUDED !!");
  CentredLine(d, yellow, "SEE YOU NEXT YEAR !!");
  EmptyLine(d);
  CentredLine(d, blue, d.player.separatorBar);
  Pause(d, 12);
}

}  // namespace kz
