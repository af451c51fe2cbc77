// The league's own folders and files in the pool directory, and the lines
// kz-league leaves in the pool's error log.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "common/calendar.h"
#include "common/season_replay.h"

namespace kz {

// The files this pool has made for its peers, until the mailer sends (and
// deletes) them.
inline constexpr const char* kOutFolder = "LEAGUE.OUT";
// The files refused from the inbound, kept for the sysop (never deleted).
inline constexpr const char* kRefusedFolder = "LEAGUE.BAD";
// On the hub: each member's latest week file of each week, as received.
inline constexpr const char* kStoreFolder = "LEAGUE.WKS";
// On the hub: the league report of the latest merge.
inline constexpr const char* kReportFile = "LEAGUE.RPT";

// Makes the folder `name` in the pool unless it is there; throws
// LeagueError when it cannot, or when something else stands there.
void EnsurePoolFolder(const std::string& name);

// The absolute path of `name` in the pool's LEAGUE.OUT, as the mailer's
// flow file names it.
std::string OutPath(const std::string& name);

// The bytes of a pool file, nullopt when missing; throws LeagueError when
// it cannot be read.
std::optional<std::string> ReadPoolFileIfAny(const std::string& name);

// Appends one dated line "kz-league on mm-dd-yyyy at hh:mm:ss: TEXT" to the
// pool's error log; a log that cannot take it is passed over.
void LogLeagueError(const DateTime& now, std::string_view text);

// The schedule digest of `week`: the SHA-256 of its game lines in NFL.TXT,
// each ended by CR LF; nullopt when NFL.TXT has no games for the week.
std::optional<std::string> ScheduleDigest(int week);

// The weeks this pool has scored, from `firstWeek` (configuration line 7)
// to the week before WEEK.NOW's: results and game lines from the log, picks
// from WEEKn.BAK; a week that cannot be read is left out and said on
// `out`. None before the pool has started.
std::vector<RecordedWeek> ScoredWeeks(int firstWeek, std::ostream& out);

}  // namespace kz
