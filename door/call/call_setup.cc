#include "door/call/call_setup.h"

#include "common/records.h"

namespace kz {

bool CallerOnLine(const CallSetup& call) { return call.connection != Connection::kLocal; }

void SetCallerName(CallSetup& call, const std::string& name) {
  call.callerName = name;
  call.storedName = SafeName(name);
}

}  // namespace kz
