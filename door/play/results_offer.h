// The offer to a trusted caller to enter last week's results.
#pragma once

#include "door/call/door.h"
#include "door/play/next_screen.h"

namespace kz {

// Explains that the results are due, warns callers other than the sysop and
// asks twice for consent; leads to the results entry, to the farewell when
// the caller declines, or back to the menu when the door has closed
// meanwhile.
Screen ResultsEntryOffer(Door& d);

// The results entry: its title, then the week's games for their results.
Screen ResultsEntry(Door& d);

// The results-entry title, shown again when the entry starts over.
void ResultsEntryTitle(Door& d);

}  // namespace kz
