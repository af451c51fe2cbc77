// What start-up reads for a call: how the caller is connected, who calls
// and for how long, and the pool's configuration.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "common/charset.h"
#include "common/config.h"
#include "door/call/caller_terminal.h"
#include "door/call/door32_sys.h"
#include "door/platform/line.h"

namespace kz {

// How the caller is connected. Until start-up has chosen the line
// (ChooseConnection), no caller is on one.
enum class Connection {
  kLocal,        // no caller on a line: LOCAL, COM0: or no drop file
  kStdio,        // standard input and output (line 1 FOSSIL, or a DOOR32.SYS's)
  kSocket,       // a DOOR32.SYS's socket, spoken to in telnet
  kSerial,       // a serial line: the door's own port, or a DOOR32.SYS's descriptor
  kConnectBack,  // the door connected to its board (--connect)
};

// Configuration line 1 as the door takes it: FOSSIL (the word, or the
// value 99), or the IRQ of the door's own serial line (0: the standard
// ports).
struct LineOne {
  bool fossil = false;
  int irq = 0;
};

// Who calls, on which port and at what speed, for how long and with what
// terminal: what the drop file (or a local run) gives the call.
struct CallerSetup {
  int comPort = 0;  // 0: a local logon, or no port named
  int32_t dteRate = 0;
  std::string callerName;
  int minutesAllowed = 0;
  TerminalType terminal = TerminalType::kPlain;
  FlowControl flowControl = FlowControl::kNone;
};

// The caller of a local run: the sysop ("Sysop"), with 100 minutes and no
// port.
CallerSetup LocalCaller();

// What start-up reads for the call, from the command line, the
// configuration file and the drop file (the Config fields: dropFilePath,
// sysopName, ...). Start-up alone writes it; the screens read it.
struct CallSetup : Config {
  std::string cmdTail;                         // upper-cased, as typed
  bool localCall = false;                      // the command line asked for LOCAL
  std::string configPath;                      // the command tail as typed (paths keep their case)
  Charset charset = Charset::kCp437;           // --charset as read (none or an unknown word: cp437)
  std::string connectTo;                       // --connect's HOST:PORT; empty: none
  Connection connection = Connection::kLocal;  // the one answer: CallerOnLine
  int comPort = 0;                             // from the drop file; 0 for no line
  LineOne lineOne;                             // configuration line 1
  int32_t dteRate = 0;                         // the line speed from the drop file
  FlowControl flowControl = FlowControl::kNone;  // from DOOR.SYS line 39
  TerminalType terminal = TerminalType::kPlain;  // the caller's terminal
  std::string callerName;           // from the drop file; "Sysop" in a local call (SetCallerName)
  std::string storedName;           // callerName as the picks files store it (SetCallerName)
  int minutesAllowed = 0;           // what the board gives this call
  std::string sysopFirstName;       // sysopName before its last blank
  std::optional<Door32Sys> door32;  // what a DOOR32.SYS said (the line comes from it)
};

// True when a caller is on a line (anything but a local session): what is
// written goes to them too, their carrier and keys are watched.
bool CallerOnLine(const CallSetup& call);

// Makes `name` the call's caller: callerName as given, storedName its form
// in the picks files (SafeName: no quote or control character can change
// their layout).
void SetCallerName(CallSetup& call, const std::string& name);

// Takes `caller` into `call`, its name through SetCallerName.
void TakeCaller(CallSetup& call, const CallerSetup& caller);

// Derives sysopFirstName from sysopName.
void SplitSysopName(CallSetup& call);

}  // namespace kz
