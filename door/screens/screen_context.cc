/*
 * Lends the screens references into the call's Door, which must outlive them.
 */
#include "door/screens/screen_context.h"

#include "door/call/door.h"

namespace kz {

ScreenContext ScreensOf(Door& d) { return {d.Out, d.call, d.player, d.clock, d.random}; }

}  // namespace kz
