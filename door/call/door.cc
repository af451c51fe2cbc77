#include "door/call/door.h"

#include "door/platform/line.h"

namespace kz {

Door::Door(Host& callHost, LocalScreen& callScreen) : host(callHost), screen(callScreen) {}

Door::~Door() = default;

}  // namespace kz
