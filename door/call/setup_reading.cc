#include "door/call/setup_reading.h"

#include "door/call/config_reading.h"
#include "door/call/drop_file.h"
#include "door/platform/connect_line.h"

namespace kz {

namespace {

// The note of a character set the door does not know, control bytes
// blanked out.
StartUpWarning UnknownCharset(const std::string& word) {
  std::string shown;
  // Unsigned, so that bytes of 128 and up pass through instead of comparing as below 32; "koi"
  // followed by byte 27 is shown as "koi?".
  for (unsigned char c : word) shown += c < 32 || c == 127 ? '?' : static_cast<char>(c);
  return {
      0, {}, "unknown character set '" + shown + "' (cp437, utf8 or auto): call run in cp437", 0};
}

// The configuration `file` into `r`: its settings, line 1, or its end.
void ReadConfigFile(const SetupFile& file, SetupReading& r) {
  if (file.found != FileFound::kRead) {
    r.end = SetupEnd{SetupStage::kConfig, std::nullopt, file.path};
    return;
  }
  r.takesTerminal = TakesTerminal(file.lines);
  ConfigReading c = ReadCallConfig(file.path, file.lines);
  if (c.config) {
    // Assigned before the refusal and the fault are looked at, so an ended call can still carry
    // its settings. Going through the base replaces the Config part alone; the paths, tail and
    // caller set earlier stay.
    static_cast<Config&>(r.setup) = *c.config;
    r.settingsRead = true;
  }
  if (c.refusal) {
    r.warnings.push_back({SetupStage::kConfig, *c.refusal});
    r.end = SetupEnd{SetupStage::kConfig, std::nullopt, ""};
    return;
  }
  if (c.fault) {
    r.end = SetupEnd{SetupStage::kConfig, c.fault, ""};
    return;
  }
  r.setup.lineOne = c.lineOne;
  SplitSysopName(r.setup);
}

// The drop file `file` into `r`: its caller, its warning, or its end.
void ReadDropFileOf(const std::optional<SetupFile>& file, SetupReading& r) {
  CallSetup& s = r.setup;
  FileFound found = file ? file->found : FileFound::kMissing;
  if (found == FileFound::kAtItsTurn) {
    r.end = SetupEnd{SetupStage::kDropFile, std::nullopt, file->path};
    return;
  }
  std::optional<std::vector<std::string>> lines;
  // A missing file is no end here: `lines` stays empty and ReadDropFile decides what the call
  // becomes.
  if (found == FileFound::kRead) lines = file->lines;
  DropFileReading d = ReadDropFile(s.dropFilePath, s.configPath, lines);
  if (d.warning) r.warnings.push_back({SetupStage::kDropFile, *d.warning});
  // Looked at after the warning is stored, so a 19-line DOOR.SYS yields both.
  if (d.fault) {
    r.end = SetupEnd{SetupStage::kDropFile, d.fault, ""};
    return;
  }
  TakeCaller(s, d.call);
  s.door32 = d.door32;
}

// The character set `word` (--charset as given) into `r`.
void ReadCharset(const std::string& word, SetupReading& r) {
  if (word.empty()) return;
  std::optional<Charset> charset = ParseCharset(word);
  if (charset) {
    r.setup.charset = *charset;
  } else {
    r.warnings.push_back({SetupStage::kLine, UnknownCharset(word)});
  }
}

}  // namespace

Connection ChooseConnection(const CallSetup& setup, HandleKind handle) {
  // Port 0 comes first, so a local logon stays local even with --connect or a DOOR32.SYS.
  if (setup.comPort == 0) return Connection::kLocal;
  if (!setup.connectTo.empty()) return Connection::kConnectBack;
  if (setup.door32) {
    switch (ChooseDoor32Line(*setup.door32, handle)) {
      case Door32Line::kSocket:
        return Connection::kSocket;
      case Door32Line::kSerial:
        return Connection::kSerial;
      case Door32Line::kStdio:
        return Connection::kStdio;
    }
  }
  return setup.lineOne.fossil ? Connection::kStdio : Connection::kSerial;
}

SetupReading ReadCallSetup(const SetupInputs& in) {
  SetupReading r;
  CallSetup& s = r.setup;
  s.configPath = in.tail.configPath;
  s.cmdTail = in.tail.cmdTail;
  s.connectTo = in.connect;
  if (!in.connect.empty() && !ParseConnectTarget(in.connect)) {
    // The door connects to its own board only, never out to the network.
    r.warnings.push_back({SetupStage::kCommandLine,
                          {0,
                           {},
                           "--connect=" + in.connect +
                               " refused: a loopback address (127.0.0.0/8 or ::1) and a port are "
                               "needed, such as --connect=127.0.0.1:4000",
                           0}});
    r.end = SetupEnd{};
    return r;
  }
  if (s.cmdTail.empty()) {
    r.asksSysop = true;
    return r;
  }
  s.localCall = AsksForLocal(s.cmdTail);
  if (s.localCall) {
    s.cmdTail = "LOCAL";
    TakeCaller(s, LocalCaller());
    // Stands until a configuration is read, whose board name then replaces it.
    s.bbsName = "DOS";
    if (in.config) ReadConfigFile(*in.config, r);
  } else {
    SetupFile none;  // not read: read at its turn
    // `found` stays kMissing, so ReadConfigFile ends the call with this path to be read again.
    none.path = s.configPath;
    ReadConfigFile(in.config.value_or(none), r);
    if (!r.end) ReadDropFileOf(in.dropFile, r);
  }
  if (r.end) return r;
  s.connection = ChooseConnection(s, in.door32Handle);
  ReadCharset(in.charset, r);
  return r;
}

}  // namespace kz
