// The door's one general handler for run-time errors.
#pragma once

#include "common/errors.h"
#include "door/call/door.h"

namespace kz {

// Reports the error on both screens, appends its line to KZ-ZUZU.err and
// ends the call (throws CallEnded). RunCall enters it for any RunTimeError.
[[noreturn]] void ErrorTrap(Door& d, const RunTimeError& error);

}  // namespace kz
