/*
 * Gives kz-league its folders, files, schedule digests and scored weeks in the pool. Names are
 * relative, so the pool must be the current directory. The functions that read pool files turn a
 * RunTimeError into a LeagueError, so callers have one kind of refusal to handle.
 */
#include "league/league_pool.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "common/error_log.h"
#include "common/errors.h"
#include "common/files.h"
#include "common/week_files.h"
#include "common/week_games.h"
#include "common/week_now.h"
#include "league/digest.h"
#include "league/league_config.h"

namespace kz {

void EnsurePoolFolder(const std::string& name) {
  struct stat st;
  // lstat does not follow links, so even a symbolic link to a folder is refused.
  if (lstat(name.c_str(), &st) == 0) {
    if (!S_ISDIR(st.st_mode))
      throw LeagueError(name + " in the pool is not a folder; kz-league keeps its files there");
    return;
  }
  // EEXIST is no failure: the folder may have been made since the lstat above.
  if (mkdir(name.c_str(), 0777) != 0 && errno != EEXIST)
    throw LeagueError("cannot make the folder " + name + ": " + strerror(errno));
}

std::string OutPath(const std::string& name) {
  return (std::filesystem::current_path() / kOutFolder / name).string();
}

std::optional<std::string> ReadPoolFileIfAny(const std::string& name) {
  try {
    auto path = FindFile(name);
    if (!path) return std::nullopt;
    return ReadFile(*path);
  } catch (const RunTimeError& e) {
    throw LeagueError(e.what());
  }
}

void LogLeagueError(const DateTime& now, std::string_view text) {
  // A log that cannot take it is passed over: kz-league's own report tells.
  AppendErrorLog(ErrorLogEntry("kz-league", text, now) + "\r\n");
}

std::optional<std::string> ScheduleDigest(int week) {
  std::optional<std::vector<std::string>> games;
  try {
    games = ReadWeekGames(week);
  } catch (const RunTimeError& e) {
    throw LeagueError(std::string("NFL.TXT: ") + e.what());
  }
  // A week without games has no digest, rather than the digest of an empty text.
  if (!games || games->empty()) return std::nullopt;
  return Sha256Hex(JoinLines(*games));
}

std::vector<RecordedWeek> ScoredWeeks(int firstWeek, std::ostream& out) {
  try {
    if (!FileExists(kWeekNowFile)) return {};
    int current = WeekValue(ReadWeekNow().week);
    if (current == 0) return {};
    // The current week is not scored yet, so with week 5 in WEEK.NOW the record ends at week 4.
    SeasonRecord season = ReadSeason(".", firstWeek, current - 1);
    for (const auto& fault : season.faults) out << "left out: " << fault << "\n";
    // A member of a local is not moved by a plain return; without std::move the weeks would be
    // copied.
    return std::move(season.weeks);
  } catch (const RunTimeError& e) {
    throw LeagueError(e.what());
  }
}

}  // namespace kz
