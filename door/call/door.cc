/*
 * Ties a call to its host and screen; the other members are built from their declared defaults.
 */
#include "door/call/door.h"

#include "door/platform/line.h"

namespace kz {

Door::Door(Host& callHost, LocalScreen& callScreen)
    : host(callHost), console(callScreen, callHost) {}

Door::~Door() = default;

}  // namespace kz
