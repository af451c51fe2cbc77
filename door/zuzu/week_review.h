// The review of an earlier scored week.
#pragma once

#include <string>

#include "door/call/door.h"

namespace kz {

// Asks for a week and shows its results beside the caller's picks; returns
// to the menu.
void WeekReview(Door& d);

}  // namespace kz
