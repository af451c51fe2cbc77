#include "admin/correct.h"

#include <map>
#include <optional>

#include "admin/credited_winners.h"
#include "admin/results_arg.h"
#include "common/files.h"
#include "common/log_block.h"
#include "common/period_winners.h"
#include "common/pool_lock.h"
#include "common/pool_writes.h"
#include "common/records.h"
#include "common/score_week.h"
#include "common/season_replay.h"
#include "common/text.h"

namespace kz {

namespace {

std::optional<std::string> OnDisk(const std::string& name) {
  auto found = FindFile(name);
  if (!found) return std::nullopt;
  return ReadFile(*found);
}

std::vector<std::string> WinnerNames(const ReplayWeek& w) {
  std::vector<std::string> names;
  for (size_t i = 0; i < w.winners; ++i) names.push_back(w.scores[i].name);
  return names;
}

std::string Listed(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
  return text.empty() ? "none" : text;
}

// One line per week whose winners change from those WEEKLY.WIN credits
// now (`old`, the replay of the results as they stand, and the table on
// file) to those of `now`: the corrected week, and any other week the
// replay credits anew (a removed caller's week goes to its next best).
void ReportWeeks(std::ostream& out, const std::vector<ReplayWeek>& old,
                 const std::vector<ReplayWeek>& now) {
  std::vector<std::vector<std::string>> before;
  for (const ReplayWeek& w : old) before.push_back(WinnerNames(w));
  before = CreditedOnFile(before, WeeksWonOnFile());
  for (size_t i = 0; i < now.size(); ++i)
    if (before[i] != WinnerNames(now[i]))
      out << "  week " << now[i].week << " winners: " << Listed(before[i]) << " -> "
          << Listed(WinnerNames(now[i])) << "\n";
}

// One line per player whose total or weeks won change, in the new
// standings' order and then those who leave them.
void ReportPlayers(std::ostream& out, const ReplayWeek& now) {
  auto oldTotals = RecordFigures(OnDisk(kStandingsFile)), newTotals = RecordFigures(now.standings);
  auto oldWins = RecordFigures(OnDisk(kPeriodWinsFile)), newWins = RecordFigures(now.wins);
  std::vector<std::string> names;
  for (const Pair& p : ParsePairs(now.standings)) names.push_back(p.name);
  for (const auto& [name, total] : oldTotals)
    if (!newTotals.count(name)) names.push_back(name);
  std::map<std::string, bool> told;
  auto figure = [](const std::map<std::string, int64_t>& m, const std::string& name) {
    auto it = m.find(name);
    return it == m.end() ? int64_t{0} : it->second;
  };
  for (const std::string& name : names) {
    if (told[name]) continue;
    told[name] = true;
    std::string line;
    int64_t t0 = figure(oldTotals, name), t1 = figure(newTotals, name);
    int64_t w0 = figure(oldWins, name), w1 = figure(newWins, name);
    if (t0 != t1) line = "total " + std::to_string(t0) + " -> " + std::to_string(t1);
    if (w0 != w1)
      line += (line.empty() ? "" : ", ") + std::string("weeks won ") + std::to_string(w0) + " -> " +
              std::to_string(w1);
    if (!line.empty()) out << "  " << name << ": " << line << "\n";
  }
}

// The log record of a correction: who, when, the week and its results
// before and after. Neither "*WEEK*" nor "*END*" can appear in it, so the
// log's readers pass over it.
std::string CorrectionRecord(const PoolCommand& c, int week, const std::string& before,
                             const std::string& after) {
  std::string who;
  for (char ch : c.sysopName)
    if (ch != '*') who += ch;
  return JoinLines({who + " Correcting Zuzu on " + DateText(c.now) + " " + TimeText(c.now) +
                    "  results of week " + std::to_string(week) + " were " + before + ", now " +
                    after});
}

}  // namespace

int CorrectWeek(const PoolCommand& c, int week, const std::string& results) {
  PoolLock lock(c.lockWaitSeconds);
  SeasonWeeks season = ReadSeasonWeeks(c);
  RequireScored(season, week);
  SeasonRecord record = ReadSeason(".", season.first, season.lastScored());
  if (!record.faults.empty()) throw Refusal(record.faults[0] + ": the season cannot be replayed");
  RecordedWeek& corrected = record.weeks[week - season.first];
  const std::string before = corrected.results;
  const std::vector<ReplayWeek> old = ReplaySeason(record);
  corrected.results = ParseResults(results, corrected.gameLines);
  const std::vector<ReplayWeek> now = ReplaySeason(record);

  // Every file of the season as the replay leaves it, in the update's order.
  std::vector<std::pair<std::string, std::optional<std::string>>> wanted;
  for (const ReplayWeek& w : now) {
    wanted.push_back({PoolBackupName(w.week), w.poolBackup});
    wanted.push_back({PicksBackupName(w.week), w.picksBackup});
  }
  const ReplayWeek& last = now.back();
  wanted.push_back({kStandingsFile, last.standings});
  wanted.push_back({kWeeklyFile, last.weekly});
  wanted.push_back({kPeriodCopyFile, last.winsCopy});
  wanted.push_back({kPeriodWinsFile, last.wins});
  std::vector<PoolWrite> writes;
  for (const auto& [name, bytes] : wanted) {
    std::optional<std::string> disk = OnDisk(name);
    if (disk == bytes) continue;
    if (bytes) writes.push_back({PoolWrite::kReplace, name, *bytes});
    else writes.push_back({PoolWrite::kDelete, name, ""});
  }
  std::string log = OnDisk(kLogFile).value_or("");
  std::string newLog = *WithBlockResults(log, week, corrected.results);
  const std::string name = "week " + std::to_string(week);
  if (writes.empty() && newLog == log) {
    c.out << "Nothing to change: " << name << "'s results are " << corrected.results
          << " and every file agrees\n";
    return 0;
  }
  // The log is rewritten whole, the correction's record at its end.
  writes.insert(writes.begin(), {PoolWrite::kReplace, kLogFile,
                                 newLog + CorrectionRecord(c, week, before, corrected.results)});

  c.out << name << " results: " << before << " -> " << corrected.results << "\n";
  ReportPlayers(c.out, last);
  ReportWeeks(c.out, old, now);
  if (c.dryRun) {
    c.out << "Dry run: nothing written\n";
    return 0;
  }
  ApplyPoolWrites(writes);
  std::string files;
  for (const PoolWrite& w : writes) files += " " + w.name;
  c.out << "Corrected; rewritten:" << files << "\n";
  return 0;
}

}  // namespace kz
