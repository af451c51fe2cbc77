// The pick screen in its three uses (picks, a view of the games, results
// entry), and the week's picks file.
#pragma once

#include <string>

#include "door/screens/next_screen.h"
#include "door/screens/screen_context.h"

namespace kz {

// Where the pick screen goes when it is done.
enum class PickEnd {
  Menu,          // the main menu (picks stored, view seen, results scored)
  Reload,        // load the schedule again and start over
  ResultsTitle,  // results entry: back to its title screen
};

// Lists the week's games and, unless in view use `use`, asks 1, 2 or 0 for
// every game; on "C" stores the picks (pick use) or scores the week
// (results entry).
PickEnd PickScreen(const ScreenContext& s, PickUse use);

// Appends the caller's picks record to the current week's WEEKn.DAT with
// one write; the name is stored so that it cannot change the layout.
void StorePicks(const ScreenContext& s);

}  // namespace kz
