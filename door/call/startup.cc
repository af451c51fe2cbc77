#include "door/call/startup.h"
#include "door/call/status_rows.h"

#include <new>

#include "common/config.h"
#include "common/errors.h"
#include "common/files.h"
#include "common/pool_lock.h"
#include "common/text.h"
#include "door/call/call_charset.h"
#include "door/call/config_reading.h"
#include "door/call/door32_sys.h"
#include "door/call/drop_file.h"
#include "door/call/error_trap.h"
#include "door/call/input.h"
#include "door/call/output.h"
#include "door/call/startup_warning.h"
#include "door/platform/connect_line.h"
#include "door/platform/host.h"
#include "door/platform/line.h"
#include "door/platform/local_screen.h"
#include "door/pool/week_state.h"

namespace kz {

namespace {

// The empty command line: ask the sysop whether to run locally. kProceed
// when Y was pressed; N or 200 polls without an answer end the program.
StartOutcome LocalPrompt(Door& d) {
  LocalScreen& s = d.screen;
  s.Clear();
  s.Locate(1, 20);
  s.Write("Invalid command line parameters.");
  for (int i = 0; i < 3; ++i) s.NewLine();
  s.Locate(5, 20);
  s.Write("Run in LOCAL Mode ?  Press Either Y/n");
  static const char* const kSpinner[5] = {"|", "/", "-", "\\", ""};
  for (int pass = 0; pass < 200; ++pass) {
    Key k = d.guards.NextLocalKey();
    int c = IsCharKey(k) ? static_cast<int>(k) : 0;
    if (c == 'n' || c == 'N') return EndCall(d);
    if (c == 'y' || c == 'Y') {
      d.call.cmdTail = "LOCAL";
      s.Clear();
      return StartOutcome::kProceed;
    }
    s.Locate(5, 66);
    s.Write(kSpinner[pass % 5]);
    d.guards.Wait(0.1);
  }
  return EndCall(d);
}

// Opens the connection a DOOR32.SYS names: the board's socket, its serial
// descriptor, or standard input and output.
void OpenDoor32Line(Door& d) {
  const Door32Sys& sys = d.call.door32Sys;
  LineRequest r;
  r.port = d.call.comPort;
  r.speed = 0;  // the board set the line up
  r.kind = d.call.connection == Connection::kSocket   ? LineRequest::kSocket
           : d.call.connection == Connection::kSerial ? LineRequest::kSerialHandle
                                                      : LineRequest::kFossil;
  if (r.kind != LineRequest::kFossil) r.handle = sys.handle;
  int status = OpenLine(d, r);
  if (r.kind != LineRequest::kSerialHandle && status != kFossilSignature)
    throw RunTimeError(kCommIoError, d.call.dropFilePath + ": the board's connection (" +
                                         (r.kind == LineRequest::kSocket
                                              ? "socket " + std::to_string(r.handle)
                                              : std::string("standard input and output")) +
                                         ") is not there");
}

// Connects to the board that listens for its door (--connect).
void OpenConnectLine(Door& d) {
  LineRequest r;
  r.kind = LineRequest::kConnect;
  r.port = d.call.comPort;
  r.connectTo = d.call.connectTo;
  if (OpenLine(d, r) != kFossilSignature)
    throw RunTimeError(kCommIoError, "no connection to the board at " + r.connectTo);
}

// How the caller is connected, from the drop file, --connect and
// configuration line 1: the one place that decides it.
Connection ChooseConnection(const CallState& c) {
  if (c.comPort == 0) return Connection::kLocal;
  if (!c.connectTo.empty()) return Connection::kConnectBack;
  if (c.door32) {
    switch (ChooseDoor32Line(c.door32Sys)) {
      case Door32Line::kSocket:
        return Connection::kSocket;
      case Door32Line::kSerial:
        return Connection::kSerial;
      case Door32Line::kStdio:
        return Connection::kStdio;
    }
  }
  return c.lineOne.fossil ? Connection::kStdio : Connection::kSerial;
}

// Opens the caller's line as the call's connection says; kEnd when FOSSIL
// failed.
StartOutcome OpenCallLine(Door& d) {
  CallState& c = d.call;
  LineRequest r;
  if (c.connection == Connection::kLocal) {
    d.caller.Use(d.host.MakeLine(r));  // no line: every operation does nothing
    return StartOutcome::kProceed;
  }
  if (c.connection == Connection::kConnectBack) {
    OpenConnectLine(d);
    return StartOutcome::kProceed;
  }
  if (c.door32) {
    OpenDoor32Line(d);
    return StartOutcome::kProceed;
  }
  r.port = c.comPort;
  r.speed = c.dteRate;
  r.flowControl = c.flowControl;
  if (c.connection == Connection::kSerial) {
    r.kind = LineRequest::kUart;
    r.irq = c.lineOne.irq;
    OpenLine(d, r);
    return StartOutcome::kProceed;
  }
  d.screen.Write("Attempting to use FOSSIL Routines");
  d.screen.NewLine();
  r.kind = LineRequest::kFossil;
  r.speed = 0;
  if (OpenLine(d, r) == kFossilSignature) {
    d.screen.Write("Fossil Successfully Found");
    d.screen.NewLine();
    d.guards.Wait(2);
    return StartOutcome::kProceed;
  }
  d.screen.Write("Fossil Failed To Initialize..... Ending Program");
  d.screen.NewLine();
  LogProblem(d.clock,
             "configuration line 1 FOSSIL: the caller's connection on standard input "
             "and output is not there; the call ended");
  d.guards.Wait(10);
  return EndCall(d);
}

}  // namespace

int OpenLine(Door& d, const LineRequest& request) {
  d.caller.Use(d.host.MakeLine(request));
  int status = d.caller.Get().Open(request);
  d.caller.Get().SetCarrierMode(1);
  return status;
}

StartOutcome ReadConfig(Door& d, const std::string& path) {
  std::vector<std::string> lines = ReadLines(path);
  if (TakesTerminal(lines)) d.host.TakeTerminal();
  ConfigReading r = ReadCallConfig(path, lines);
  if (r.config) static_cast<Config&>(d.call) = *r.config;
  if (r.refusal) {
    ShowStartUpWarning(d, *r.refusal);
    return EndCall(d);
  }
  if (r.fault) throw *r.fault;
  d.call.lineOne = r.lineOne;
  SplitSysopName(d.call);
  d.player.currentWeek = InitWeekState(d.call, d.clock.Now(), d.player.currentWeek);
  return StartOutcome::kProceed;
}

void SplitSysopName(CallSetup& call) {
  const std::string& name = call.sysopName;
  size_t blank = name.rfind(' ');
  call.sysopFirstName = blank == std::string::npos ? "" : name.substr(0, blank);
}

StartOutcome EndCall(Door& d) {
  d.guards.CloseLine();
  return StartOutcome::kEnd;
}

StartOutcome StartUp(Door& d, const std::vector<std::string>& args) {
  CallState& c = d.call;
  d.screen.Clear();
  CallTail tail = ReadCallTail(args);
  c.configPath = tail.configPath;
  c.cmdTail = tail.cmdTail;
  if (!c.connectTo.empty() && !ParseConnectTarget(c.connectTo)) {
    // The door connects to its own board only, never out to the network.
    LogProblem(d.clock, "--connect=" + c.connectTo +
                            " refused: a loopback address (127.0.0.0/8 or ::1) and a port are "
                            "needed, such as --connect=127.0.0.1:4000");
    return EndCall(d);
  }
  if (c.cmdTail.empty() && LocalPrompt(d) == StartOutcome::kEnd) return StartOutcome::kEnd;
  d.random.seed(static_cast<unsigned>(d.clock.Timer() * 1000));
  d.screen.SetColour(kPcLightMagenta, kPcBlack);
  c.localCall = AsksForLocal(c.cmdTail);
  if (c.localCall) {
    c.cmdTail = "LOCAL";
    TakeCaller(c, LocalCaller());
    c.bbsName = "DOS";
  } else {
    if (ReadConfig(d, c.configPath) == StartOutcome::kEnd) return StartOutcome::kEnd;
    ReadDropFile(d);
  }
  c.connection = ChooseConnection(c);
  if (OpenCallLine(d) == StartOutcome::kEnd) return StartOutcome::kEnd;
  SetUpCallCharset(d);
  if (!c.localCall) {
    d.screen.Clear();
    if (c.terminal == TerminalType::kAnsi && CallerOnLine(c)) d.caller.Get().Send("\x1b[0m\x1b[2J");
  }
  d.Out.UseColours(c.terminal);
  BeginCall(d);
  return StartOutcome::kProceed;
}

void BeginCall(Door& d) {
  d.keys.Trap();
  d.input.localErase = "\x1d\x20\x1d";
  d.input.remoteErase = "\x08\x20\x08";
  d.timeLimit.Begin(d.clock.Seconds(), d.call.minutesAllowed);
}

bool RunGuarded(Door& d, const std::function<void(Door&)>& fn) {
  try {
    try {
      fn(d);
      return false;
    } catch (const RunTimeError& e) {
      ErrorTrap(d.Out, d.guards, d.screen, d.clock, e);
    } catch (const std::bad_alloc&) {
      ErrorTrap(d.Out, d.guards, d.screen, d.clock, RunTimeError(kOutOfMemory, "out of memory"));
    } catch (const std::exception& e) {
      ErrorTrap(d.Out, d.guards, d.screen, d.clock, RunTimeError(kInternalError, e.what()));
    }
  } catch (const CallEnded&) {
  }
  return true;
}

}  // namespace kz
