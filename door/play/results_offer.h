// The offer to a trusted caller to enter last week's results.
#pragma once

#include "door/call/door.h"

namespace kz {

// Explains that the results are due, warns callers other than the sysop,
// asks twice for consent (declining ends the call) and runs the results
// entry; returns to the menu after the update, or at once when the door
// has closed meanwhile.
void ResultsEntryOffer(Door& d);

// The results-entry title, shown again when the entry starts over.
void ResultsEntryTitle(Door& d);

}  // namespace kz
