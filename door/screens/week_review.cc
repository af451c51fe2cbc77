#include "door/screens/week_review.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "common/files.h"
#include "common/log_block.h"
#include "common/pool_lock.h"
#include "common/records.h"
#include "common/score_week.h"
#include "common/text.h"
#include "door/call/call_setup.h"
#include "door/call/output.h"
#include "door/call/player_state.h"
#include "door/call/terminal.h"

namespace kz {

namespace {

constexpr double kLinePause = 0.25;

void Centre(Terminal& out, Colour colour, const std::string& text, bool pause = true) {
  out.Centred(colour, text);
  if (pause) out.Wait(kLinePause);
}

// The week asked for, or 0 when the review goes straight back to the menu.
int64_t AskWeek(Terminal& out, const CallSetup& call, const PlayerState& player) {
  const std::string& bar = player.separatorBar;
  out.NewScreen();
  out.Line();
  Centre(out, Colour::kGreen, "THE DE DUVI WEEK in REVIEW");
  Centre(out, Colour::kBlue, bar);
  Centre(out, Colour::kYellow, "THE DE DUVI   Presently  on Week:" + ScoreText(player.currentWeek),
         false);
  Centre(out, Colour::kBlue, bar);
  Centre(out, Colour::kBlue, bar);
  out.Line();
  // Any answer, however large, is only compared with the weeks of the pool.
  std::string answer =
      out.Ask(Colour::kWhite, "Enter the Week you wish to Review :", Align::kCentre);
  double w = std::clamp(NumericValue(answer), -1e6, 1e6);
  int64_t week = RoundHalfEven(w);
  double start = call.startWeek.number;
  if (week <= 0) return 0;
  if (static_cast<double>(week) < start) {
    Centre(out, Colour::kGreen,
           "Zuzu Started on Week " + call.startWeek.words + " Data Not Available", false);
    out.Wait(3);
    return 0;
  }
  if (player.currentWeek <= start) return 0;
  if (week >= player.currentWeek) return 0;
  return week;
}

// The review of week w: its games, the caller's picks, the count right.
void ShowWeek(Terminal& out, const CallSetup& call, const PlayerState& player, int64_t w) {
  const std::string& bar = player.separatorBar;
  out.NewScreen();
  out.Line();
  Centre(out, Colour::kGreen, "THE DE DUVI    WEEK:" + ScoreText(w) + " in REVIEW");
  Centre(out, Colour::kBlue, bar);
  Centre(out, Colour::kBlue, bar);
  Centre(out, Colour::kGreen,
         "Team #1 is the VISITING Team      Team #2 is the HOME TEAM    Tie=0");
  // The log and the picks backup are read together under the pool's lock,
  // released before anything more is shown.
  std::vector<std::string> log;
  std::string bet;
  {
    PoolLock lock;
    if (!FileExists(kLogFile)) return;
    log = ReadLines(kLogFile);
    bet = FindOwnBet(PicksBackupName(static_cast<int>(w)), call.storedName);
  }
  bool ended = false;
  auto games = FindLogBlock(log, static_cast<int>(w), &ended);
  if (!games) return;

  int64_t correct = 0;
  for (size_t g = 1; g <= games->size(); ++g) {
    const std::string& line = (*games)[g - 1];
    std::string shown = line.size() > 14 ? line.substr(14) : "";
    std::string result = line.empty() ? "" : line.substr(line.size() - 1);
    std::string pick = g <= bet.size() ? bet.substr(g - 1, 1) : "";
    bool right = !pick.empty() && NumericValue(pick) == NumericValue(result);
    if (right) ++correct;
    Centre(out, g % 2 == 0 ? Colour::kRed : Colour::kWhite,
           shown + (right ? "*" : " ") + (pick.empty() ? "   No Bet" : "   Bet :" + pick));
  }
  Centre(out, Colour::kYellow,
         "* Total Correct for Week " + ScoreText(w) + " is " + ScoreText(correct));
  Centre(out, Colour::kBlue, bar);
  // A log cut short inside the block ends the review with its total.
  if (!ended) return;
  out.Line();
  out.Ask(Colour::kBlue, "Hit Return", Align::kCentre);
}

}  // namespace

std::string FindOwnBet(std::string_view bakFile, std::string_view storedName) {
  std::string bytes = ReadFile(bakFile);
  ItemReader reader(bytes);
  try {
    while (!reader.AtEnd()) {
      Pair p = reader.NextPair();
      if (p.name == storedName) return p.text;
    }
  } catch (const RunTimeError& e) {
    throw InFile(bakFile, e);
  }
  return "";
}

void WeekReview(Terminal& out, const CallSetup& call, const PlayerState& player) {
  if (int64_t w = AskWeek(out, call, player)) ShowWeek(out, call, player, w);
}

}  // namespace kz
