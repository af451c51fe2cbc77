#include "door/call/door.h"

#include "door/platform/line.h"

namespace kz {

Door::Door(Host& host, LocalScreen& screen)
    : host(host), screen(screen), line(std::make_unique<NullLine>()) {}

Door::~Door() = default;

}  // namespace kz
