#include "door/screens/scoreboard.h"

#include <vector>

#include "common/period_winners.h"
#include "common/pool_lock.h"
#include "common/records.h"
#include "common/score_rows.h"
#include "common/score_week.h"
#include "common/text.h"
#include "door/call/call_setup.h"
#include "door/call/output.h"
#include "door/call/player_state.h"
#include "door/call/terminal.h"

namespace kz {

namespace {

constexpr int kRows = 10;
constexpr double kLinePause = 0.25;

const std::string kRuleLine(76, '\xcd');

// A line of the screen: written, then the quarter-second pause.
void Line(Terminal& out, Colour colour, const std::string& text) {
  out.Line(colour, text);
  out.Wait(kLinePause);
}

void Blank(Terminal& out) {
  out.Line();
  out.Wait(kLinePause);
}

void Centre(Terminal& out, Colour colour, const std::string& text) {
  out.Centred(colour, text);
  out.Wait(kLinePause);
}

// The title rows both screens begin with.
void Heading(Terminal& out, const CallSetup& call, const PlayerState& player) {
  out.NewScreen();
  Centre(out, Colour::kGreen, "THE DE DUVI");
  Centre(out, Colour::kBlue, player.separatorBar);
  if (call.menuComment.empty()) Blank(out);
  else Centre(out, Colour::kMagenta, call.menuComment);
  Centre(out, Colour::kBlue, kRuleLine);
}

// The rows both screens end with: the week of the season, and Return.
void Footing(Terminal& out, const CallSetup& call, const PlayerState& player) {
  Centre(out, Colour::kBlue, kRuleLine);
  Centre(out, Colour::kYellow,
         "THE DE DUVI is Presently on Week" + ScoreText(player.currentWeek) + " of a TOTAL of " +
             call.totalWeeks.words + " to be Played!");
  Centre(out, Colour::kBlue, kRuleLine);
  out.Ask(Colour::kMagenta, "Hit Return", Align::kCentre);
}

// Rows alternate light green (odd) and white (even).
Colour RowColour(int row) { return row % 2 == 0 ? Colour::kWhite : Colour::kGreen; }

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

void WeekAndOverall(Terminal& out, const CallSetup& call, const PlayerState& player,
                    const ScoreLists& lists) {
  Heading(out, call, player);
  Line(out, Colour::kYellow, "          LAST WEEKS WINNERS                      OVERALL WINNERS");
  Centre(out, Colour::kBlue, kRuleLine);
  Line(out, Colour::kWhite,
       "    NAME               CORRECT PICKS        NAME               CORRECT PICKS");
  Centre(out, Colour::kBlue, kRuleLine);
  Blank(out);
  for (int i = 1; i <= kRows; ++i) {
    const Pair& l = lists.week[i - 1];
    const Pair& r = lists.overall[i - 1];
    Line(out, RowColour(i), StandingsRow(l, r));
  }
  Footing(out, call, player);
}

void PeriodWins(Terminal& out, const CallSetup& call, const PlayerState& player,
                const std::vector<Pair>& wins) {
  Heading(out, call, player);
  Line(out, Colour::kYellow, "                               TOP WEEKLY WINNERS");
  Centre(out, Colour::kBlue, kRuleLine);
  Line(out, Colour::kWhite, "                    NAME                        PERIOD WINS");
  Centre(out, Colour::kBlue, kRuleLine);
  Blank(out);
  for (int i = 1; i <= kRows; ++i) {
    const Pair& w = wins[i - 1];
    Line(out, RowColour(i), PeriodWinsRow(w));
  }
  Footing(out, call, player);
}

}  // namespace

void Scoreboard(Terminal& out, const CallSetup& call, const PlayerState& player) {
  // Read before drawing: the lock is never held while the caller is asked.
  ScoreLists lists = ReadScoreLists();
  WeekAndOverall(out, call, player, lists);
  PeriodWins(out, call, player, lists.wins);
}

}  // namespace kz
