// kz-pool's commands: what each works with, how one refuses, and the
// command line that picks one.
#pragma once

#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/calendar.h"
#include "common/config.h"
#include "common/pool_lock.h"

namespace kz {

// The usage lines of kz-pool, one per command.
inline constexpr char kPoolUsage[] =
    "Usage: kz-pool CONFIG-FILE show [WEEK]\n"
    "       kz-pool CONFIG-FILE enter RESULTS\n"
    "       kz-pool [--dry-run] CONFIG-FILE correct WEEK RESULTS\n"
    "       kz-pool CONFIG-FILE rename OLD-NAME NEW-NAME\n"
    "       kz-pool CONFIG-FILE remove NAME\n"
    "       kz-pool [--force] CONFIG-FILE new-season [NAME]\n";

// A command that will not run: the one line that says why. Nothing has
// been written when it is thrown.
struct Refusal : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// What every command works with, in the pool directory (the current one).
struct PoolCommand {
  Config config;          // the pool's configuration file
  std::string sysopName;  // its line 3 as written, trimmed: who enters and corrects
  bool dryRun = false;    // --dry-run: report, write nothing
  DateTime now;           // for the log's headers and records
  unsigned seed = 0;      // for the sysop's computer's picks
  std::ostream& out;      // the command's report
  double lockWaitSeconds = kPoolLockWaitSeconds;  // for another program's work
  bool force = false;                             // --force: put a season away before it is over
};

// The pool's season as WEEK.NOW and the configuration give it: the first
// week and the current one; the weeks before the current one are scored.
struct SeasonWeeks {
  int first = 0;
  int current = 0;
  int lastScored() const { return current - 1; }
};

// Reads WEEK.NOW's week and the configuration's start week; refuses when
// WEEK.NOW is missing or names week 0 (the pool has not started).
SeasonWeeks ReadSeasonWeeks(const PoolCommand& c);

// Refuses unless `week` is a scored week of the season.
void RequireScored(const SeasonWeeks& s, int week);

// A week number given on the command line; refuses anything else.
int WeekArgument(const std::string& text);

// Runs `[--dry-run] CONFIG COMMAND ARGS...` in the current directory: 0 when
// the command did its work (or found nothing to do), 1 with one line on
// `err` when it refused or failed, 2 with a line and the usage for a bad
// command line (checked before any file is opened).
// `lockWaitSeconds` bounds the wait for another program's work.
int RunPoolCommand(const std::vector<std::string>& args, const DateTime& now, unsigned seed,
                   std::ostream& out, std::ostream& err,
                   double lockWaitSeconds = kPoolLockWaitSeconds);

}  // namespace kz
