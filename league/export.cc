/*
 * Turns each scored week into a signed week file for the hub, unless the hub has confirmed it or
 * the file still waits in LEAGUE.OUT. A digest of the content tells a changed week, which gets a
 * new sequence, from one that only has to be made again.
 */
#include "league/export.h"

#include <unistd.h>

#include "common/errors.h"
#include "common/pool_writes.h"
#include "league/league_pool.h"
#include "league/week_file.h"

namespace kz {

int ExportWeeks(const LeagueConfig& config, int firstWeek, LeagueState& state, std::ostream& out) {
  int made = 0;
  for (const RecordedWeek& w : ScoredWeeks(firstWeek, out)) {
    auto schedule = ScheduleDigest(w.week);
    if (!schedule) {
      out << "left out: week " << w.week << " has no games in NFL.TXT\n";
      continue;
    }
    WeekFile f;
    f.league = config.league;
    f.board = config.address;
    f.week = w.week;
    f.schedule = *schedule;
    f.results = w.results;
    try {
      f.players = ParsePairs(w.picks);
    } catch (const RunTimeError& e) {
      throw LeagueError(std::string("WEEK") + std::to_string(w.week) + ".BAK: " + e.what());
    }
    // Taken before f.sequence is set, so the same content compares equal whatever number it went
    // out under.
    std::string digest = WeekContentDigest(f);
    // Changes go into a copy. If the writes throw, the caller's state keeps its last saved form.
    LeagueState next = state;
    auto sent = state.weeks.find(w.week);
    if (sent != state.weeks.end() && sent->second.digest == digest) {
      auto confirmed = state.confirmed.find(w.week);
      // Only the latest sequence counts: with 8 sent and 7 confirmed, the week is still open.
      if (confirmed != state.confirmed.end() && confirmed->second == sent->second.sequence)
        continue;  // the hub holds it
      f.sequence = sent->second.sequence;
      if (access(OutPath(WeekFileName(f.board, f.week, f.sequence)).c_str(), F_OK) == 0)
        continue;  // still waiting for the mailer
    } else {
      // One counter serves all weeks, so a corrected week takes the next free number.
      f.sequence = ++next.sequence;
      next.weeks[w.week] = {f.sequence, digest};
    }
    EnsurePoolFolder(kOutFolder);
    std::string name = std::string(kOutFolder) + "/" + WeekFileName(f.board, f.week, f.sequence);
    ApplyPoolWrites({{PoolWrite::kReplace, name, WeekFileText(f, config.key)},
                     {PoolWrite::kReplace, kLeagueStateFile, LeagueStateText(next)}});
    state = next;
    out << "made week " << f.week << " for the hub (sequence " << f.sequence << ", "
        << f.players.size() << " players)\n";
    ++made;
  }
  return made;
}

}  // namespace kz
