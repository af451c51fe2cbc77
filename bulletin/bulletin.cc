/*
 * Lays out the ASCII bulletin as a fixed screen of lines from the settings, the week and three
 * lists. Short lists are padded with blank entries, so the number of lines never depends on how
 * many players there are. That matters because the ANSI bulletin colours lines by their number.
 */
#include "bulletin/bulletin.h"

#include "common/console.h"
#include "common/score_rows.h"
#include "common/text.h"

namespace kz {

namespace {

// 70 characters wide, so CentredLine puts 5 blanks in front of it.
const std::string kRule(70, '\xCD');

// The door's lists hold at most this many records; only five are shown.
constexpr size_t kListCapacity = 200;

// Entry `j` of a list, an empty entry past its end.
Pair EntryOrBlank(const std::vector<Pair>& list, size_t j) {
  // The blank is a new Pair, so the result is returned by value and not as a reference into the
  // list.
  return j < list.size() ? list[j] : Pair{};
}

}  // namespace

std::string TitleText(std::string_view menuComment) {
  std::string title = "THE DE DUVI";
  if (!menuComment.empty()) title += "   ----   " + std::string(menuComment);
  return title;
}

BulletinLists LoadBulletinLists() {
  // The order must match the fields of BulletinLists: last week, overall, top weekly. The last
  // list is read only as far as the four rows shown.
  return {ReadPairsTolerant("WEEKLY.DAT", kListCapacity),
          ReadPairsTolerant("KZ-ZUZU.DAT", kListCapacity), ReadPairsTolerant("WEEKLY.WIN", 4)};
}

std::string CentredLine(std::string_view text) {
  return std::string(CentreBlanks(text.size()), ' ') + std::string(text);
}

std::vector<std::string> StandingsRows(const std::vector<Pair>& lastWeek,
                                       const std::vector<Pair>& overall) {
  std::vector<std::string> rows;
  for (size_t j = 0; j < 5; ++j)
    rows.push_back(StandingsRow(EntryOrBlank(lastWeek, j), EntryOrBlank(overall, j)));
  return rows;
}

std::vector<std::string> TopWeeklyRows(const std::vector<Pair>& topWeekly) {
  std::vector<std::string> rows;
  for (size_t k = 0; k < 4; ++k) rows.push_back(PeriodWinsRow(EntryOrBlank(topWeekly, k)));
  return rows;
}

std::vector<std::string> AsciiBulletinLines(const BullConfig& config, int64_t currentWeek,
                                            const BulletinLists& lists) {
  // The first entry clears the screen and is not centred. These 6 lines, 5 standings rows, 3
  // heading lines, 4 weekly rows and the 4 closing lines make 22.
  std::vector<std::string> lines = {
      "\x1b[2J",
      CentredLine(TitleText(config.menuComment)),
      "          Last Weeks Winners                      Overall Winners",
      CentredLine(kRule),
      "    NAME               CORRECT PICKS        NAME               CORRECT PICKS",
      CentredLine(kRule),
  };
  for (auto& row : StandingsRows(lists.lastWeek, lists.overall)) lines.push_back(row);
  lines.push_back(CentredLine(kRule));
  lines.push_back(CentredLine("--- TOP WEEKLY WINNERS ---"));
  lines.push_back("                      NAME                        PERIOD WINS");
  for (auto& row : TopWeeklyRows(lists.topWeekly)) lines.push_back(row);
  lines.push_back(CentredLine(kRule));
  // No blank follows "Week" here because NumberText brings its own: 5 gives "Week 5", while -2
  // gives "Week-2" with the minus sign in that place.
  lines.push_back(CentredLine("THE DE DUVI is Presently on Week" + NumberText(currentWeek) +
                              " of a TOTAL of " + config.totalWeeks + " to be Played!"));
  // The day names go in with their blanks kept, and these count towards the length that is
  // centred.
  lines.push_back(CentredLine("The Door Is Open For Play From " + config.openDayName + " to " +
                              config.lockDayName + " at 5PM"));
  lines.push_back(CentredLine(kRule));
  return lines;
}

}  // namespace kz
