// Fuzz targets: each hands one input's bytes, as one kind of pool or drop
// file, to every reader of that kind in the door, KZ-BULL and KZ-MAINT. A
// reader may refuse the file with its error; anything else that goes wrong
// (a crash, an escaping exception, a hang, a record changed that it must
// not change) is a fault.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "door/call/door.h"

namespace kz {

// NFL.TXT: the schedule reader and the door's week loader.
void FuzzSchedule(std::string_view bytes);

// DOOR.SYS and DOOR32.SYS: the drop-file readers, and the picks record the
// caller's name then goes into.
void FuzzDropFile(std::string_view bytes);

// The configuration file as the door, KZ-BULL and KZ-MAINT read it.
void FuzzConfig(std::string_view bytes);

// A two-item file (standings, weekly list, winners, picks) as every list
// reader, the scoreboards, the weekly update and KZ-BULL read it.
void FuzzRecords(std::string_view bytes);

// WEEK.NOW as the door's start-up and caller check, KZ-BULL and KZ-MAINT
// read it.
void FuzzWeekNow(std::string_view bytes);

// KZ-ZUZU.LOG: the log-block reader and the week in review.
void FuzzLogBlock(std::string_view bytes);

// Bytes from the caller at the door's prompts, followed by a sysop's key.
void FuzzCallerInput(std::string_view bytes);

// LEAGUE.CFG, LEAGUE.STA, the league's lists, and a week or standings file
// from the mailer, as it came and with a tag that fits.
void FuzzLeague(std::string_view bytes);

struct FuzzTarget {
  const char* name;  // also the name of its corpus folder
  void (*run)(std::string_view bytes);
};

inline constexpr FuzzTarget kFuzzTargets[] = {
    {"schedule", FuzzSchedule},        {"drop_file", FuzzDropFile}, {"config", FuzzConfig},
    {"records", FuzzRecords},          {"week_now", FuzzWeekNow},   {"log_block", FuzzLogBlock},
    {"caller_input", FuzzCallerInput}, {"league", FuzzLeague},
};

// Makes a fresh scratch directory the current one (the fuzzers' start).
void EnterScratchDirectory();

// A pool configuration the targets share: start week 1 of 17, TRUST,
// open WEDNESDAY, lock SUNDAY, the computer playing.
inline constexpr char kFuzzConfig[] =
    "0\r\nDOOR.SYS\r\nFRED C SMITH\r\nTHE DEN\r\nBULL.ASC\r\nBULL.ANS\r\n1\r\n17\r\n"
    "TRUST\r\nWEDNESDAY\r\nSUNDAY\r\nYES\r\nCOMMENT\r\n";

// Empties the current directory, so that every input starts from the same
// pool. Refuses (aborts) anywhere but a scratch or test directory.
void ClearDirectory();

// Writes `bytes` as the file `name` in the current directory.
void WriteInput(const std::string& name, std::string_view bytes);

// Runs `fn` in a call on a fake host: the caller sends `callerBytes`, then
// nothing, until the door's idle limit ends the call.
void RunInCall(const std::function<void(Door&)>& fn, const std::string& callerBytes = "");

// Stops the run as a fault when `ok` is false (the fuzzer keeps the input).
void Require(bool ok, const char* what);

}  // namespace kz
