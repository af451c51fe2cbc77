#include "door/screens/pick_screen.h"

#include "common/files.h"
#include "common/pool_lock.h"
#include "common/records.h"
#include "common/text.h"
#include "common/week_now.h"
#include "door/call/call_clock.h"
#include "door/call/call_setup.h"
#include "door/call/error_trap.h"
#include "door/call/output.h"
#include "door/call/player_state.h"
#include "door/call/terminal.h"
#include "door/pool/caller_check.h"
#include "door/pool/week_state.h"
#include "door/screens/update.h"

namespace kz {

namespace {

// The title rows; results entry has its own title on the screen already.
void PickScreenHeader(const ScreenContext& s, PickUse use) {
  const bool view = use == PickUse::kView;
  const auto blue = Colour::kBlue, green = Colour::kGreen;
  if (use != PickUse::kResults) {
    s.out.NewScreen();
    s.out.Centred(blue, "DE DUVI PICKS    WEEK: " + NumberText(s.player.currentWeek));
    s.out.Centred(green, s.player.separatorBar);
  }
  s.out.Centred(blue, "TEAM CHOICE #1" + std::string(14, ' ') + "TEAM CHOICE #2");
  s.out.Centred(green, s.player.separatorBar);
  s.out.Centred(Colour::kWhite,
                view ? "THIS WEEKS ZUZU" : "Enter Your Winner.  Choice #1 or #2   Tie = 0");
  s.out.Line();
}

// Game i in its colour: light red for odd games, yellow for even ones.
void WriteGame(const ScreenContext& s, int i, const std::string& text) {
  s.out.Text(i % 2 == 0 ? Colour::kYellow : Colour::kRed, text);
}

// The caller's results came after another node or kz-pool scored the week:
// said to the caller before the menu moves on, and to the sysop in the log.
void ScoredMeanwhile(const ScreenContext& s) {
  const std::string week = std::to_string(s.player.currentWeek);
  s.out.Line();
  s.out.Centred(Colour::kYellow,
                "Week " + week + " was scored meanwhile: your results were not used.");
  s.out.Ask(Colour::kWhite, "Hit Return", Align::kCentre);
  LogProblem(s.clock, "results of week " + week + " entered by " + s.call.callerName +
                          " not used: the week was scored meanwhile");
}

}  // namespace

PickEnd PickScreen(const ScreenContext& s, PickUse use) {
  const bool view = use == PickUse::kView;
  const bool results = use == PickUse::kResults;
  for (;;) {
    PickScreenHeader(s, use);
    for (WeekGame& game : s.player.games) game.pick.reset();
    int i = 0;
    for (WeekGame& game : s.player.games) {
      ++i;
      if (view) {
        WriteGame(s, i, "    " + game.line);
        s.out.EndLine();
        continue;
      }
      do {
        WriteGame(s, i, game.line + "  : ");  // the view alone is indented
        game.pick = PickOfAnswer(s.out.AskAsTyped(""));
      } while (!game.pick);
    }
    s.out.Line();
    if (view) {
      s.out.Ask(Colour::kWhite, "Hit Return", Align::kCentre);
      return PickEnd::Menu;
    }
    std::string answer =
        s.out.Ask(Colour::kWhite, "Choices [C]orrect or [R]eenter  :", Align::kCentre);
    if (results && answer == "R") return PickEnd::ResultsTitle;
    if (results && answer == "C") {
      WeekUpdated done = UpdateWeek(
          CallerResults(s.player, s.call.callerName, s.call.computerPlays, s.clock.Now()),
          s.random);
      if (!done.scored) ScoredMeanwhile(s);
      s.player.currentWeek = done.poolWeek;
      return PickEnd::Menu;
    }
    if (answer == "R") continue;
    if (answer == "C") {
      s.player.mode = CallMode::kPicked;
      StorePicks(s);
      return PickEnd::Menu;
    }
    return PickEnd::Reload;
  }
}

void StorePicks(const ScreenContext& s) {
  // Refused, the menu shows the caller the week on file, or that they have
  // played.
  if (!StorePicksRecord(s.player.currentWeek, s.call.storedName, PickDigits(s.player.games)))
    s.player.mode = CallMode::kNone;
}

}  // namespace kz
