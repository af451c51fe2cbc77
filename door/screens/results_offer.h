// The offer to a trusted caller to enter last week's results.
#pragma once

#include "door/screens/next_screen.h"
#include "door/screens/screen_context.h"

namespace kz {

// Explains that the results are due, warns callers other than the sysop and
// asks twice for consent; leads to the results entry, to the farewell when
// the caller declines, or back to the menu when the door has closed
// meanwhile.
Screen ResultsEntryOffer(const ScreenContext& s);

// The results entry: its title, then the week's games for their results.
Screen ResultsEntry(const ScreenContext& s);

// True when the caller may enter the week's results: everyone under
// "TRUST", a local call, the sysop, or the one caller named in the trust
// setting (names compared without regard to case; an empty name never
// matches).
bool CallerTrusted(const CallSetup& call);

// True when the caller's name equals the sysop's or the trusted caller's
// (an empty name never does), or the call is local: the results-entry
// offer then shows no warning.
bool CallerIsSysopOrTrusted(const CallSetup& call);

// The results-entry title, shown again when the entry starts over.
void ResultsEntryTitle(Terminal& out, PlayerState& player);

}  // namespace kz
