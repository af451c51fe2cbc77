#include "door/play/pick_screen.h"

#include "common/files.h"
#include "common/pool_lock.h"
#include "common/records.h"
#include "common/text.h"
#include "common/week_now.h"
#include "door/call/input.h"
#include "door/call/output.h"
#include "door/play/check_caller.h"
#include "door/play/lines.h"
#include "door/zuzu/update.h"
#include "door/zuzu/week_state.h"

namespace kz {

namespace {

// The title rows; results entry has its own title on the screen already.
void PickScreenHeader(Door& d, PickUse use) {
  const bool view = use == PickUse::kView;
  const auto blue = &OutputLayer::WriteBlue, green = &OutputLayer::WriteGreen;
  if (use != PickUse::kResults) {
    NewScreen(d);
    CentredLine(d, blue, "DE DUVI PICKS    WEEK: " + NumberText(d.player.currentWeek));
    CentredLine(d, green, d.player.separatorBar);
  }
  CentredLine(d, blue, "TEAM CHOICE #1" + std::string(14, ' ') + "TEAM CHOICE #2");
  CentredLine(d, green, d.player.separatorBar);
  CentredLine(d, &OutputLayer::WriteWhite,
              view ? "THIS WEEKS ZUZU" : "Enter Your Winner.  Choice #1 or #2   Tie = 0");
  EmptyLine(d);
}

// Game i in its colour: light red for odd games, yellow for even ones.
void WriteGame(Door& d, int i, const std::string& text) {
  d.Out.outLine = text;
  if (i % 2 == 0)
    d.Out.WriteYellow();
  else
    d.Out.WriteRed();
}

}  // namespace

bool IsPickAnswer(const std::string& answer) {
  return answer.size() == 1 && answer[0] >= '0' && answer[0] <= '2';
}

PickEnd PickScreen(Door& d, PickUse use) {
  const bool view = use == PickUse::kView;
  const bool results = use == PickUse::kResults;
  for (;;) {
    PickScreenHeader(d, use);
    d.player.picks.assign(d.player.gameCount, "");
    for (int i = 1; i <= d.player.gameCount; ++i) {
      const std::string& game = d.player.gameLines[i - 1];
      if (view) {
        WriteGame(d, i, "    " + game);
        d.Out.Put();
        continue;
      }
      do {
        WriteGame(d, i, game + "  : ");  // the view alone is indented
        InputLine(d);
      } while (!IsPickAnswer(d.input.inLine));
      d.player.picks[i - 1] = d.input.inLine;
    }
    EmptyLine(d);
    if (view) {
      d.Out.outLine = Centred("Hit Return");
      d.Out.WriteWhite();
      Ask(d, "");
      return PickEnd::Menu;
    }
    d.Out.outLine = Centred("Choices [C]orrect or [R]eenter  :");
    d.Out.WriteWhite();
    std::string answer = Ask(d, "");
    if (results && answer == "R") return PickEnd::ResultsTitle;
    if (results && answer == "C") {
      UpdateZuzu(d);
      FinishUpdate(d);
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
  std::string picks;
  for (int i = 0; i < d.player.gameCount; ++i) picks += d.player.picks.at(i);
  // Under the pool's lock, and only while the pool is on the caller's week:
  // once another node has scored it, a record would never be scored. Nor
  // when the same caller, on another node, stored a record meanwhile: the
  // update would score them twice. The menu then shows the caller the week
  // on file, or that they have played.
  PoolLock lock;
  if (FileExists(kWeekNowFile) && WeekValue(ReadWeekNow().week) != d.player.currentWeek) {
    d.player.mode = CallMode::kNone;
    return;
  }
  std::string file = PicksFileName(d.player.currentWeek), name = SafeName(d.call.callerName);
  if (FileExists(file) && HasPicksRecord(d.player.currentWeek, name)) {
    d.player.mode = CallMode::kNone;
    return;
  }
  AppendRecord(file, name, picks);
}

}  // namespace kz
