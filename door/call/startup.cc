#include "door/call/startup.h"
#include "door/call/status_rows.h"

#include <new>

#include "common/config.h"
#include "common/errors.h"
#include "common/files.h"
#include "common/pool_lock.h"
#include "common/text.h"
#include "door/call/call_charset.h"
#include "door/call/caller_terminal.h"
#include "door/call/config_reading.h"
#include "door/call/door32_sys.h"
#include "door/call/door_guards.h"
#include "door/call/drop_file.h"
#include "door/call/error_trap.h"
#include "door/call/output.h"
#include "door/call/setup_files.h"
#include "door/call/startup_warning.h"
#include "door/platform/connect_line.h"
#include "door/platform/host.h"
#include "door/platform/line.h"
#include "door/platform/local_screen.h"
#include "door/pool/week_state.h"

namespace kz {

namespace {

// Sends what is held for the caller and closes the line; returns kEnd.
StartOutcome EndCall(DoorGuards& guards) {
  guards.CloseLine();
  return StartOutcome::kEnd;
}

// The empty command line: ask the sysop whether to run locally. kProceed
// when Y was pressed; N or 200 polls without an answer end the program.
StartOutcome LocalPrompt(Door& d) {
  LocalScreen& s = d.console.Screen();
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
    if (c == 'n' || c == 'N') return EndCall(d.guards);
    if (c == 'y' || c == 'Y') {
      s.Clear();
      return StartOutcome::kProceed;
    }
    s.Locate(5, 66);
    s.Write(kSpinner[pass % 5]);
    d.guards.Wait(0.1);
  }
  return EndCall(d.guards);
}

// Opens the connection a DOOR32.SYS names: the board's socket, its serial
// descriptor, or standard input and output.
void OpenDoor32Line(Door& d) {
  const Door32Sys& sys = *d.call.door32;
  LineRequest r;
  r.port = d.call.comPort;
  r.speed = 0;  // the board set the line up
  r.kind = d.call.connection == Connection::kSocket   ? LineRequest::kSocket
           : d.call.connection == Connection::kSerial ? LineRequest::kSerialHandle
                                                      : LineRequest::kFossil;
  if (r.kind != LineRequest::kFossil) r.handle = sys.handle;
  int status = OpenLine(d.host, d.caller, r);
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
  if (OpenLine(d.host, d.caller, r) != kFossilSignature)
    throw RunTimeError(kCommIoError, "no connection to the board at " + r.connectTo);
}

// Opens the caller's line as the call's connection says; kEnd when FOSSIL
// failed.
StartOutcome OpenCallLine(Door& d) {
  const CallState& c = d.call;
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
    OpenLine(d.host, d.caller, r);
    return StartOutcome::kProceed;
  }
  LocalScreen& s = d.console.Screen();
  s.Write("Attempting to use FOSSIL Routines");
  s.NewLine();
  r.kind = LineRequest::kFossil;
  r.speed = 0;
  if (OpenLine(d.host, d.caller, r) == kFossilSignature) {
    s.Write("Fossil Successfully Found");
    s.NewLine();
    d.guards.Wait(2);
    return StartOutcome::kProceed;
  }
  s.Write("Fossil Failed To Initialize..... Ending Program");
  s.NewLine();
  LogProblem(d.clock,
             "configuration line 1 FOSSIL: the caller's connection on standard input "
             "and output is not there; the call ended");
  d.guards.Wait(10);
  return EndCall(d.guards);
}

// Reads a file again at its turn: what kept it from being read ends the
// call now, as it always did (noted in the error log then, if it is no
// plain file).
void ReadAgain(const std::string& path) {
  ReadLines(path);
  throw RunTimeError(kReadPastEnd, path + " changed while start-up read it");
}

// The configuration's stage: the door's terminal taken, the settings into
// the call, its refusal or fault, line 1 and the sysop's first name, then
// the pool's week state loaded or created.
StartOutcome TakeConfig(Door& d, const SetupReading& r) {
  if (r.takesTerminal) d.host.TakeTerminal();
  if (r.settingsRead) static_cast<Config&>(d.call) = r.setup;
  if (TakeStage(d, r, SetupStage::kConfig) == StartOutcome::kEnd) return StartOutcome::kEnd;
  d.call.lineOne = r.setup.lineOne;
  d.call.sysopFirstName = r.setup.sysopFirstName;
  d.player.currentWeek = InitWeekState(d.call, d.clock.Now(), d.player.currentWeek);
  return StartOutcome::kProceed;
}

}  // namespace

int OpenLine(Host& host, CallerLine& caller, const LineRequest& request) {
  caller.Use(host.MakeLine(request));
  int status = caller.Get().Open(request);
  caller.Get().SetCarrierMode(1);
  return status;
}

StartOutcome TakeStage(Door& d, const SetupReading& reading, SetupStage stage) {
  const std::optional<SetupEnd>& end = reading.end;
  bool endsHere = end && end->stage == stage;
  if (endsHere && !end->reread.empty()) ReadAgain(end->reread);
  for (const SetupWarning& w : reading.warnings)
    if (w.stage == stage)
      ShowStartUpWarning(d.console.Screen(), d.host, d.clock, d.guards, w.warning);
  if (!endsHere) return StartOutcome::kProceed;
  if (end->fault) throw *end->fault;
  return EndCall(d.guards);
}

StartOutcome ReadConfig(Door& d, const std::string& path) {
  SetupInputs in;
  in.tail = {d.call.configPath, "LOCAL"};
  in.config = ReadSetupFile(path);
  return TakeConfig(d, ReadCallSetup(in));
}

StartOutcome StartUp(Door& d, const DoorOptions& options) {
  LocalScreen& screen = d.console.Screen();
  screen.Clear();
  SetupInputs in;
  in.tail = ReadCallTail(options.args);
  in.charset = options.charset;
  in.connect = options.connect;
  if (!in.tail.cmdTail.empty() && !AsksForLocal(in.tail.cmdTail))
    ReadSetupFiles(in.tail.configPath, in);
  SetupReading r = ReadCallSetup(in);
  if (TakeStage(d, r, SetupStage::kCommandLine) == StartOutcome::kEnd) return StartOutcome::kEnd;
  if (r.asksSysop) {
    if (LocalPrompt(d) == StartOutcome::kEnd) return StartOutcome::kEnd;
    in.tail.cmdTail = "LOCAL";
    r = ReadCallSetup(in);
  }
  d.random.seed(static_cast<unsigned>(d.clock.Timer() * 1000));
  screen.SetColour(kPcLightMagenta, kPcBlack);
  if (!r.setup.localCall) {
    if (TakeConfig(d, r) == StartOutcome::kEnd) return StartOutcome::kEnd;
    TakeStage(d, r, SetupStage::kDropFile);
  }
  // All of it, once read; only a local run's configuration follows, after
  // the intro (ReadConfig).
  static_cast<CallSetup&>(d.call) = r.setup;
  const CallState& c = d.call;
  if (OpenCallLine(d) == StartOutcome::kEnd) return StartOutcome::kEnd;
  TakeStage(d, r, SetupStage::kLine);
  SetUpCallCharset(d.host, c, d.caller, d.console);
  if (!c.localCall) {
    screen.Clear();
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
  LocalScreen& screen = d.console.Screen();
  try {
    try {
      fn(d);
      return false;
    } catch (const RunTimeError& e) {
      ErrorTrap(d.Out, d.guards, screen, d.clock, e);
    } catch (const std::bad_alloc&) {
      ErrorTrap(d.Out, d.guards, screen, d.clock, RunTimeError(kOutOfMemory, "out of memory"));
    } catch (const std::exception& e) {
      ErrorTrap(d.Out, d.guards, screen, d.clock, RunTimeError(kInternalError, e.what()));
    }
  } catch (const CallEnded&) {
  }
  return true;
}

}  // namespace kz
