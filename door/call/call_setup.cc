/*
 * Fills in a CallSetup's caller and sysop names and copies what a drop file or local run gave;
 * TakeCaller sets the name through SetCallerName, so callerName and storedName change together.
 */
#include "door/call/call_setup.h"

#include "common/records.h"

namespace kz {

bool CallerOnLine(const CallSetup& call) { return call.connection != Connection::kLocal; }

void SetCallerName(CallSetup& call, const std::string& name) {
  call.callerName = name;
  call.storedName = SafeName(name);
}

CallerSetup LocalCaller() {
  CallerSetup c;
  c.callerName = "Sysop";
  c.minutesAllowed = 100;
  return c;
}

void TakeCaller(CallSetup& call, const CallerSetup& caller) {
  call.comPort = caller.comPort;
  call.dteRate = caller.dteRate;
  SetCallerName(call, caller.callerName);
  call.minutesAllowed = caller.minutesAllowed;
  call.terminal = caller.terminal;
  call.flowControl = caller.flowControl;
}

void SplitSysopName(CallSetup& call) {
  const std::string& name = call.sysopName;
  // Cuts at the last blank: "FRED C SMITH" gives "FRED C", and a single word gives an empty first
  // name.
  size_t blank = name.rfind(' ');
  call.sysopFirstName = blank == std::string::npos ? "" : name.substr(0, blank);
}

}  // namespace kz
