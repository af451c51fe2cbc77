#include "door/zuzu/scoreboard.h"

#include <vector>

#include "common/pool_lock.h"
#include "common/records.h"
#include "common/score_rows.h"
#include "common/text.h"
#include "door/call/input.h"
#include "door/call/output.h"
#include "door/play/lines.h"
#include "common/period_winners.h"
#include "common/score_week.h"

namespace kz {

namespace {

constexpr int kRows = 10;
constexpr double kLinePause = 0.25;

const std::string kRuleLine(76, '\xcd');

// A line of the screen: written, then the quarter-second pause.
void Line(Door& d, ColourWriter colour, const std::string& text) {
  ColourLine(d, colour, text);
  Pause(d, kLinePause);
}

void Blank(Door& d) {
  EmptyLine(d);
  Pause(d, kLinePause);
}

void Centre(Door& d, ColourWriter colour, const std::string& text) {
  Line(d, colour, Centred(text));
}

// The title rows both screens begin with.
void Heading(Door& d) {
  NewScreen(d);
  Centre(d, &OutputLayer::WriteGreen, "THE DE DUVI");
  Centre(d, &OutputLayer::WriteBlue, d.player.separatorBar);
  if (d.call.menuComment.empty())
    Blank(d);
  else
    Centre(d, &OutputLayer::WriteMagenta, d.call.menuComment);
  Centre(d, &OutputLayer::WriteBlue, kRuleLine);
}

// The rows both screens end with: the week of the season, and Return.
void Footing(Door& d) {
  Centre(d, &OutputLayer::WriteBlue, kRuleLine);
  Centre(d, &OutputLayer::WriteYellow,
         "THE DE DUVI is Presently on Week" + ScoreText(d.player.currentWeek) +
             " of a TOTAL of " + d.call.totalWeeks + " to be Played!");
  Centre(d, &OutputLayer::WriteBlue, kRuleLine);
  d.Out.outLine = Centred("Hit Return");
  d.Out.WriteMagenta();
  Ask(d, "");
}

// Rows alternate light green (odd) and white (even).
ColourWriter RowColour(int row) {
  return row % 2 == 0 ? &OutputLayer::WriteWhite : &OutputLayer::WriteGreen;
}

// A damaged or missing list shows what could be read; rows past it are blank.
std::vector<Pair> TopRows(const char* file) {
  std::vector<Pair> rows = ReadPairsTolerant(file, kRows);
  rows.resize(kRows);
  return rows;
}

// The three lists both screens show, read at once under the pool's lock.
struct ScoreLists {
  std::vector<Pair> week, overall, wins;
};

ScoreLists ReadScoreLists() {
  PoolLock lock;
  return {TopRows(kWeeklyFile), TopRows(kStandingsFile), TopRows(kPeriodWinsFile)};
}

void WeekAndOverall(Door& d, const ScoreLists& lists) {
  Heading(d);
  Line(d, &OutputLayer::WriteYellow,
       "          LAST WEEKS WINNERS                      OVERALL WINNERS");
  Centre(d, &OutputLayer::WriteBlue, kRuleLine);
  Line(d, &OutputLayer::WriteWhite,
       "    NAME               CORRECT PICKS        NAME               CORRECT PICKS");
  Centre(d, &OutputLayer::WriteBlue, kRuleLine);
  Blank(d);
  for (int i = 1; i <= kRows; ++i) {
    const Pair& l = lists.week[i - 1];
    const Pair& r = lists.overall[i - 1];
    Line(d, RowColour(i), StandingsRow(l, r));
  }
  Footing(d);
}

void PeriodWins(Door& d, const std::vector<Pair>& wins) {
  Heading(d);
  Line(d, &OutputLayer::WriteYellow, "                               TOP WEEKLY WINNERS");
  Centre(d, &OutputLayer::WriteBlue, kRuleLine);
  Line(d, &OutputLayer::WriteWhite,
       "                    NAME                        PERIOD WINS");
  Centre(d, &OutputLayer::WriteBlue, kRuleLine);
  Blank(d);
  for (int i = 1; i <= kRows; ++i) {
    const Pair& w = wins[i - 1];
    Line(d, RowColour(i), PeriodWinsRow(w));
  }
  Footing(d);
}

}  // namespace

void Scoreboard(Door& d) {
  // Read before drawing: the lock is never held while the caller is asked.
  ScoreLists lists = ReadScoreLists();
  WeekAndOverall(d, lists);
  PeriodWins(d, lists.wins);
}

}  // namespace kz
