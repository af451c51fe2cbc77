#include <cstdio>

#include "bulletin/bull_config.h"
#include "common/config.h"
#include "common/errors.h"
#include "door/call/startup.h"
#include "fuzz/fuzz_targets.h"
#include "maint/maint.h"

namespace kz {

void FuzzConfig(std::string_view bytes) {
  ClearDirectory();
  WriteInput("KZ.CFG", bytes);
  try {
    ParseBullConfig(ReadConfigLines("KZ.CFG", kBullConfigLines));
  } catch (const RunTimeError&) {
  }
  try {
    ReadDoorConfig("KZ.CFG");
  } catch (const RunTimeError&) {
  }

  // The door's start-up reading (which also creates WEEK.NOW), then
  // KZ-MAINT over the WEEK.NOW it made.
  RunInCall([](Door& d) { ReadConfig(d, "KZ.CFG"); });
  static FILE* nowhere = fopen("/dev/null", "w");
  AnsiConsole console(nowhere, false);
  MaintHost host{console, [] { return DateTime{2024, 9, 11, 12, 0, 0}; }, [](double) {}};
  RunMaintenance("KZ.CFG", host);
}

}  // namespace kz
