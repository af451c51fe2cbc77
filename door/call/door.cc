#include "door/call/door.h"

#include "door/platform/line.h"

namespace kz {

Door::Door(Host& callHost, LocalScreen& callScreen)
    : host(callHost), screen(callScreen), line(std::make_unique<NullLine>()) {}

Door::~Door() = default;

}  // namespace kz
