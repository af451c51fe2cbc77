// Line input, the carrier and time-limit guards, and the time operations.
#pragma once

#include "common/calendar.h"
#include "door/call/door.h"
#include "door/platform/host.h"

namespace kz {

// Writes `prompt` (placed as `align` says) and returns one answer as typed
// (at most 255 characters, type-ahead after ";"), with the idle limit.
std::string InputLine(Door& d, std::string_view prompt = "", Align align = Align::kLeft);

// Ends the call (throws CallEnded) when a remote caller's carrier is gone.
void CheckCarrier(Door& d);

// Run by Out.Put after every write: ends the call once its time is up.
void CheckTimeLimit(Door& d);
// Also run by Out.Put: warns the caller once a minute in the last three.
void TimeWarning(Door& d);

// Waits `seconds` (fractions allowed), sleeping, while serving the
// sysop's keys and watching the carrier.
void Pause(Door& d, double seconds);

// Waits `seconds` without serving keys or watching the carrier (the pause
// of a call that is already ending).
void QuietPause(Door& d, double seconds);

// The next key of the sysop's keyboard that is not a trapped key (those
// act at once); Key::None when none is waiting.
Key NextLocalKey(Door& d);

}  // namespace kz
