#include "door/call/door.h"

#include "common/records.h"
#include "door/platform/line.h"

namespace kz {

Door::Door(Host& callHost, LocalScreen& callScreen)
    : host(callHost), screen(callScreen), line(std::make_unique<NullLine>()) {}

Door::~Door() = default;

bool CallerOnLine(const CallState& call) { return call.connection != Connection::kLocal; }

void SetCallerName(CallState& call, const std::string& name) {
  call.callerName = name;
  call.storedName = SafeName(name);
}

}  // namespace kz
