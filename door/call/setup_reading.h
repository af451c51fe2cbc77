// Start-up's whole reading as one value: from the command line, the
// configuration's lines and the drop file's to the call's setup, the
// warnings to show and the end of the call, each at its turn.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/errors.h"
#include "door/call/call_setup.h"
#include "door/call/door32_sys.h"
#include "door/call/door_options.h"
#include "door/call/startup_warning.h"

namespace kz {

// How start-up's reader found a file.
enum class FileFound {
  kMissing,    // nothing stands under that name
  kRead,       // its lines are read
  kAtItsTurn,  // there, but not read cleanly: read again at its turn, whose error ends the call
};

// A file start-up reads: its name as given, and its lines once read.
struct SetupFile {
  std::string path;
  FileFound found = FileFound::kMissing;
  std::vector<std::string> lines;
};

// What start-up reads from, as values.
struct SetupInputs {
  CallTail tail;        // the command line after the options; "LOCAL" once the sysop said Y
  std::string charset;  // --charset (or KZ_CHARSET) as given; empty: cp437
  std::string connect;  // --connect's HOST:PORT; empty: none
  // The configuration file; none for a local run before its prompt.
  std::optional<SetupFile> config;
  // The drop file the configuration's line 2 names; none for a local run.
  std::optional<SetupFile> dropFile;
  HandleKind door32Handle = HandleKind::kClosed;  // what a DOOR32.SYS's handle is
};

// Where in start-up a warning is shown or the call ends.
enum class SetupStage {
  kCommandLine,  // before anything is asked or read
  kConfig,       // the configuration: the door's terminal taken, its settings in the call
  kDropFile,     // the drop file: once the pool's week state is set up
  kLine,         // once the caller's line is open
};

// A warning and the stage that shows it.
struct SetupWarning {
  SetupStage stage;
  StartUpWarning warning;
};

// How start-up ends the call: at `stage`, after that stage's warnings.
struct SetupEnd {
  SetupStage stage = SetupStage::kCommandLine;
  std::optional<RunTimeError> fault;  // for the error trap; none: a refusal, the call just ends
  std::string reread;                 // a file read again first, its error the fault
};

// The reading: the setup (on an end, what was read before it), whether
// the sysop is to be asked first, the warnings in the order they are
// shown, and the end, if the call has one at start-up.
struct SetupReading {
  CallSetup setup;
  bool asksSysop = false;      // no command line: the sysop is asked whether to run locally
  bool takesTerminal = false;  // the door's terminal becomes the sysop's (TakesTerminal)
  bool settingsRead = false;   // the configuration's settings are in the setup
  std::vector<SetupWarning> warnings;
  std::optional<SetupEnd> end;
};

// Reads the call's setup from `in`, touching nothing. A --connect that is
// no loopback address is refused first; an empty tail asks the sysop; a
// LOCAL tail is the sysop's call, its configuration read once given; any
// other tail names the configuration, whose line 2 names the drop file.
SetupReading ReadCallSetup(const SetupInputs& in);

// How the caller is connected, from the drop file, --connect and
// configuration line 1, `handle` being what a DOOR32.SYS's handle is: the
// one place that decides it.
Connection ChooseConnection(const CallSetup& setup, HandleKind handle);

}  // namespace kz
