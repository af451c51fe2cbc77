/*
 * Checks the command line, then does one run under the pool's lock and turns errors into one line
 * and an exit status. The hub and a board share the checks, the lock and the state and part only
 * in the middle: each takes in files first, then makes its own. The attach step at the end serves
 * both.
 */
#include "league/run.h"

#include <sys/stat.h>

#include "common/config.h"
#include "common/errors.h"
#include "common/journal.h"
#include "common/options.h"
#include "common/week_files.h"
#include "league/attach.h"
#include "league/export.h"
#include "league/hub.h"
#include "league/import.h"
#include "league/league_config.h"
#include "league/league_pool.h"
#include "league/league_state.h"

namespace kz {

namespace {

// stat follows links, so a link to a folder passes.
void RequireFolder(const char* what, const std::string& path) {
  struct stat st;
  if (stat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
    throw LeagueError("the mailer's " + std::string(what) + " " + path + " is not a folder");
}

void Run(const std::string& poolConfig, const DateTime& now, std::ostream& out,
         double lockWaitSeconds) {
  Config pool;
  try {
    pool = ReadDoorConfig(poolConfig);
  } catch (const RunTimeError& e) {
    throw LeagueError(poolConfig + ": " + e.what());
  }
  auto config = ReadLeagueConfig(poolConfig);
  if (!config)
    throw LeagueError(std::string("no ") + kLeagueConfigFile + " beside " + poolConfig +
                      ": this pool is in no league");
  // Both folders are checked before the lock is taken and before leftovers are removed, so a wrong
  // path stops the run early.
  RequireFolder("inbound", config->inbound);
  RequireFolder("outbound", config->outbound);
  int firstWeek = WeekOf(pool.startWeek);
  // Held until Run returns or throws; the state is read under it, so that two runs cannot work
  // from the same sequence.
  PoolLock lock(lockWaitSeconds);
  for (const char* folder : {kOutFolder, kStoreFolder, kRefusedFolder}) RemoveLeftoversIn(folder);
  LeagueState state = ReadLeagueState();
  if (config->IsHub()) {
    ImportWeeks(*config, now, out);
    MergeResult merge = MergeHub(*config, firstWeek, out);
    MakeStandingsFiles(*config, merge, state, out);
  } else {
    // Standings come first, since they confirm weeks that ExportWeeks then need not make again.
    ImportStandings(*config, state, now, out);
    ExportWeeks(*config, firstWeek, state, out);
  }
  AttachOutFiles(*config, state, out);
}

}  // namespace

int RunLeague(const std::vector<std::string>& args, const DateTime& now, std::ostream& out,
              std::ostream& err, double lockWaitSeconds) {
  OptionWords words = ParseOptions(args, {});
  if (words.error.empty() && words.rest.size() != 1)
    words.error = words.rest.empty() ? "no configuration file" : "one configuration file only";
  if (!words.error.empty()) {
    err << "kz-league: " << words.error << "\n" << kLeagueUsage;
    return 2;
  }
  try {
    Run(words.rest[0], now, out, lockWaitSeconds);
  } catch (const LeagueError& e) {
    err << "kz-league: " << e.what() << "\n";
    return 1;
  } catch (const RunTimeError& e) {
    err << "kz-league: " << e.what() << "\n";
    return 1;
  }
  return 0;
}

}  // namespace kz
