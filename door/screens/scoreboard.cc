#include "door/screens/scoreboard.h"

#include <vector>

#include "common/pool_lock.h"
#include "common/records.h"
#include "common/score_rows.h"
#include "common/text.h"
#include "door/call/input.h"
#include "door/call/output.h"
#include "common/period_winners.h"
#include "common/score_week.h"

namespace kz {

namespace {

constexpr int kRows = 10;
constexpr double kLinePause = 0.25;

const std::string kRuleLine(76, '\xcd');

// A line of the screen: written, then the quarter-second pause.
void Line(Door& d, Colour colour, const std::string& text) {
  d.Out.Line(colour, text);
  Pause(d, kLinePause);
}

void Blank(Door& d) {
  d.Out.Line();
  Pause(d, kLinePause);
}

void Centre(Door& d, Colour colour, const std::string& text) {
  d.Out.Centred(colour, text);
  Pause(d, kLinePause);
}

// The title rows both screens begin with.
void Heading(Door& d) {
  d.Out.NewScreen();
  Centre(d, Colour::kGreen, "THE DE DUVI");
  Centre(d, Colour::kBlue, d.player.separatorBar);
  if (d.call.menuComment.empty())
    Blank(d);
  else
    Centre(d, Colour::kMagenta, d.call.menuComment);
  Centre(d, Colour::kBlue, kRuleLine);
}

// The rows both screens end with: the week of the season, and Return.
void Footing(Door& d) {
  Centre(d, Colour::kBlue, kRuleLine);
  Centre(d, Colour::kYellow,
         "THE DE DUVI is Presently on Week" + ScoreText(d.player.currentWeek) +
             " of a TOTAL of " + d.call.totalWeeks + " to be Played!");
  Centre(d, Colour::kBlue, kRuleLine);
  d.Out.Ask(Colour::kMagenta, "Hit Return", Align::kCentre);
}

// Rows alternate light green (odd) and white (even).
Colour RowColour(int row) {
  return row % 2 == 0 ? Colour::kWhite : Colour::kGreen;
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
  Line(d, Colour::kYellow,
       "          LAST WEEKS WINNERS                      OVERALL WINNERS");
  Centre(d, Colour::kBlue, kRuleLine);
  Line(d, Colour::kWhite,
       "    NAME               CORRECT PICKS        NAME               CORRECT PICKS");
  Centre(d, Colour::kBlue, kRuleLine);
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
  Line(d, Colour::kYellow, "                               TOP WEEKLY WINNERS");
  Centre(d, Colour::kBlue, kRuleLine);
  Line(d, Colour::kWhite,
       "                    NAME                        PERIOD WINS");
  Centre(d, Colour::kBlue, kRuleLine);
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
