#include "door/call/config_reading.h"

#include "common/errors.h"
#include "common/text.h"
#include "door/call/door32_sys.h"

namespace kz {

namespace {

// The refusal of a bad line 1 (`line` as read, `why` for the log).
StartUpWarning LineOneRefusal(const std::string& path, const std::string& line,
                              const std::string& why) {
  // In order: the bells, the lines for the screen, the line for the log and the seconds to pause.
  return {3,
          {" NOTE!!!", "The First Line of your CFG File ' " + line + " 'just called is INVALID",
           "The First Line Should contain the IRQ number for the node",
           "calling this config file.  If you are using STANDARD Com Ports",
           "and IRQ's you may place a 0 (ZERO) on the first line to get",
           "the default's.  Otherwise you MUST put the correct IRQ on the",
           "first line to access the comport.  The actual comport number",
           "(COM1, COM2 etc) is retrieved from the DOOR.SYS File.  If you are using",
           "a FOSSIL Driver the first line of the cfg should be FOSSIL.", "", "Terminating", ""},
          path + " line 1 '" + line + "' refused: " + why,
          10};
}

// Line 1 of `config` into `r`: its setting, or its refusal, or its fault.
void ReadLineOne(const std::string& path, const Config& config, ConfigReading& r) {
  const std::string& line = config.portSetting;
  if (config.fossil) {
    r.lineOne.fossil = true;
    return;
  }
  static const char* const kSpeeds[] = {"2400",  "9600",  "12000", "14400",
                                        "19200", "38400", "57600", "115200"};
  std::string why;
  // Speeds are caught before the number is read: 9600 would pass the range check below as an IRQ,
  // and 38400 would end as an overflow fault instead of a refusal.
  for (const char* speed : kSpeeds)
    if (RightTrim(line) == speed)
      why = "a line speed, not an IRQ number (0 for the standard ports, or FOSSIL)";
  if (RightTrim(Upper(line)) == "NO") why = "NO is not an IRQ number";
  if (!why.empty()) {
    r.refusal = LineOneRefusal(path, line, why);
    return;
  }
  int64_t irq = RoundHalfEven(NumericValue(Trim(line)));
  // The bounds are those of a signed 16-bit integer, so 40000 is a fault; lineOne then keeps its
  // defaults.
  if (irq < -32768 || irq > 32767) {
    r.fault = RunTimeError(kOverflow, path + " line 1 '" + line + "': too large for an IRQ number");
    return;
  }
  // The value 99 asks for FOSSIL as the word does.
  r.lineOne.fossil = irq == 99;
  // With FOSSIL the IRQ stays 0, so 99 never reaches lineOne as an IRQ.
  r.lineOne.irq = r.lineOne.fossil ? 0 : static_cast<int>(irq);
}

}  // namespace

bool TakesTerminal(const std::vector<std::string>& lines) {
  return !lines.empty() && !IsFossilSetting(lines[0]) &&
         !(lines.size() > 1 && IsDoor32SysPath(Trim(lines[1])));
}

ConfigReading ReadCallConfig(const std::string& path, const std::vector<std::string>& lines) {
  ConfigReading r;
  try {
    r.config = DoorConfigFromLines(path, lines);
  } catch (const RunTimeError& e) {
    r.fault = e;
    return r;
  }
  ReadLineOne(path, *r.config, r);
  return r;
}

}  // namespace kz
