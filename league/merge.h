// The hub's merge: every board's players of every week the hub has scored,
// scored with the hub's results by the pool's own weekly update, into the
// league's standings, weeks won and latest week.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "common/season_replay.h"
#include "league/ftn_address.h"
#include "league/league_files.h"
#include "league/week_file.h"

namespace kz {

// What the merge works from.
struct MergeInput {
  std::string league;
  FtnAddress hub;
  std::vector<RecordedWeek> hubWeeks;  // the hub's own scored weeks, in order
  std::vector<FtnAddress> members;     // in LEAGUE.CFG's order
  // Every week each member's file is held for, with its sequence.
  std::map<FtnAddress, std::map<int, uint64_t>> held;
  // The held week file of a member (read when its week is merged, so that
  // no more than one week's players are in memory).
  std::function<WeekFile(const FtnAddress& member, int week)> load;
};

// What the merge gives.
struct MergeResult {
  std::vector<LeagueEntry> standings;  // LEAGUE.DAT, highest first
  std::vector<LeagueEntry> wins;       // LEAGUE.WIN, highest first
  LeagueWeek latest;                   // LEAGUE.WEK (week 0 before the hub scored one)
  std::vector<std::string> report;     // the league report's lines
};

// The league merged: each week the hub scored, in order, is the hub's
// players (name and the hub's address) then each member's in LEAGUE.CFG's
// order, each board's in its file's order, scored with the hub's results
// and added to the standings exactly as the pool's weekly update does (its
// sort, its weeks won). A member's week with other games than the hub's
// schedule is left out; a week the hub has not scored waits. The report
// names members whose results differ from the hub's, weeks not sent and
// weeks waiting. Throws LeagueError when a held file does not read.
MergeResult MergeLeague(const MergeInput& input, const std::map<int, std::string>& schedules);

}  // namespace kz
