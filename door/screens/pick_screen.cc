#include "door/screens/pick_screen.h"

#include "common/files.h"
#include "common/pool_lock.h"
#include "common/records.h"
#include "common/text.h"
#include "common/week_now.h"
#include "door/call/error_trap.h"
#include "door/call/input.h"
#include "door/call/output.h"
#include "door/pool/caller_check.h"
#include "door/pool/week_state.h"
#include "door/screens/update.h"

namespace kz {

namespace {

// The title rows; results entry has its own title on the screen already.
void PickScreenHeader(Door& d, PickUse use) {
  const bool view = use == PickUse::kView;
  const auto blue = Colour::kBlue, green = Colour::kGreen;
  if (use != PickUse::kResults) {
    d.Out.NewScreen();
    d.Out.Centred(blue, "DE DUVI PICKS    WEEK: " + NumberText(d.player.currentWeek));
    d.Out.Centred(green, d.player.separatorBar);
  }
  d.Out.Centred(blue, "TEAM CHOICE #1" + std::string(14, ' ') + "TEAM CHOICE #2");
  d.Out.Centred(green, d.player.separatorBar);
  d.Out.Centred(Colour::kWhite,
                view ? "THIS WEEKS ZUZU" : "Enter Your Winner.  Choice #1 or #2   Tie = 0");
  d.Out.Line();
}

// Game i in its colour: light red for odd games, yellow for even ones.
void WriteGame(Door& d, int i, const std::string& text) {
  d.Out.Text(i % 2 == 0 ? Colour::kYellow : Colour::kRed, text);
}

// The caller's results came after another node or kz-pool scored the week:
// said to the caller before the menu moves on, and to the sysop in the log.
void ScoredMeanwhile(Door& d) {
  const std::string week = std::to_string(d.player.currentWeek);
  d.Out.Line();
  d.Out.Centred(Colour::kYellow,
                "Week " + week + " was scored meanwhile: your results were not used.");
  d.Out.Ask(Colour::kWhite, "Hit Return", Align::kCentre);
  LogProblem(d.clock, "results of week " + week + " entered by " + d.call.callerName +
                          " not used: the week was scored meanwhile");
}

}  // namespace

PickEnd PickScreen(Door& d, PickUse use) {
  const bool view = use == PickUse::kView;
  const bool results = use == PickUse::kResults;
  for (;;) {
    PickScreenHeader(d, use);
    for (WeekGame& game : d.player.games) game.pick.reset();
    int i = 0;
    for (WeekGame& game : d.player.games) {
      ++i;
      if (view) {
        WriteGame(d, i, "    " + game.line);
        d.Out.EndLine();
        continue;
      }
      do {
        WriteGame(d, i, game.line + "  : ");  // the view alone is indented
        game.pick = PickOfAnswer(InputLine(d));
      } while (!game.pick);
    }
    d.Out.Line();
    if (view) {
      d.Out.Ask(Colour::kWhite, "Hit Return", Align::kCentre);
      return PickEnd::Menu;
    }
    std::string answer =
        d.Out.Ask(Colour::kWhite, "Choices [C]orrect or [R]eenter  :", Align::kCentre);
    if (results && answer == "R") return PickEnd::ResultsTitle;
    if (results && answer == "C") {
      WeekUpdated done = UpdateWeek(
          CallerResults(d.player, d.call.callerName, d.call.computerPlays, d.clock.Now()),
          d.random);
      if (!done.scored) ScoredMeanwhile(d);
      d.player.currentWeek = done.poolWeek;
      return PickEnd::Menu;
    }
    if (answer == "R") continue;
    if (answer == "C") {
      d.player.mode = CallMode::kPicked;
      StorePicks(d);
      return PickEnd::Menu;
    }
    return PickEnd::Reload;
  }
}

void StorePicks(Door& d) {
  // Refused, the menu shows the caller the week on file, or that they have
  // played.
  if (!StorePicksRecord(d.player.currentWeek, d.call.storedName, PickDigits(d.player.games)))
    d.player.mode = CallMode::kNone;
}

}  // namespace kz
