#include "admin/correct.h"

#include <algorithm>
#include <functional>
#include <map>
#include <optional>

#include "admin/credited_winners.h"
#include "admin/results_arg.h"
#include "common/files.h"
#include "common/heap.h"
#include "common/journal.h"
#include "common/log_block.h"
#include "common/period_winners.h"
#include "common/pool_lock.h"
#include "common/records.h"
#include "common/score_week.h"
#include "common/season_replay.h"
#include "common/text.h"

namespace kz {

namespace {

// A missing file gives nullopt, which stays distinct from an empty file when CorrectWeek compares
// disk and replay.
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
// now (`old`, each week's winners in the replay of the results as they
// stand, and the table on file) to those of `now`: the corrected week, and
// any other week the replay credits anew (a removed caller's week goes to
// its next best).
void ReportWeeks(std::ostream& out, const std::vector<int>& weeks,
                 const std::vector<std::vector<std::string>>& old,
                 const std::vector<std::vector<std::string>>& now) {
  std::vector<std::vector<std::string>> before = CreditedOnFile(old, WeeksWonOnFile());
  for (size_t i = 0; i < now.size(); ++i)
    if (before[i] != now[i])
      out << "  week " << weeks[i] << " winners: " << Listed(before[i]) << " -> " << Listed(now[i])
          << "\n";
}

// Each file a replayed week leaves, with the bytes it should hold (none:
// no such file), in the update's order: the week's two backups and, after
// the season's last week, the standings, the week's list and the weeks won.
void ForEachFile(
    const ReplayWeek& w, bool last,
    const std::function<void(const std::string&, const std::optional<std::string>&)>& file) {
  file(PoolBackupName(w.week), w.poolBackup);
  file(PicksBackupName(w.week), w.picksBackup);
  if (!last) return;
  file(kStandingsFile, w.standings);
  file(kWeeklyFile, w.weekly);
  file(kPeriodCopyFile, w.winsCopy);
  file(kPeriodWinsFile, w.wins);
}

// One line per player whose total or weeks won change, in the new
// standings' order and then those who leave them.
void ReportPlayers(std::ostream& out, const std::string& standings,
                   const std::optional<std::string>& wins) {
  auto oldTotals = RecordFigures(OnDisk(kStandingsFile)), newTotals = RecordFigures(standings);
  auto oldWins = RecordFigures(OnDisk(kPeriodWinsFile)), newWins = RecordFigures(wins);
  std::vector<std::string> names;
  for (const Pair& p : ParsePairs(standings)) names.push_back(p.name);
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
  // Stars are dropped from the name, so that a sysop's name cannot form one of the log's marks.
  std::string who;
  for (char ch : c.sysopName)
    if (ch != '*') who += ch;
  return JoinLines({who + " Correcting Zuzu on " + DateText(c.now) + " " + TimeText(c.now) +
                    "  results of week " + std::to_string(week) + " were " + before + ", now " +
                    after});
}

}  // namespace

int CorrectWeek(const PoolCommand& c, int week, const std::string& results) {
  ShareOneHeap();
  PoolLock lock(c.lockWaitSeconds);
  SeasonWeeks season = ReadSeasonWeeks(c);
  RequireScored(season, week);
  // The season is walked a week at a time, each week's picks read as it is
  // reached: of a replay only what the report needs is kept, so that a long
  // season of a large pool needs the memory of one week.
  SeasonRecord record = ReadSeason(".", season.first, season.lastScored(), SeasonPicks::kLater);
  if (!record.faults.empty()) throw Refusal(record.faults[0] + ": the season cannot be replayed");
  RecordedWeek& corrected = record.weeks[week - season.first];
  const std::string before = corrected.results;
  const int lastWeek = record.weeks.back().week;
  std::vector<std::vector<std::string>> oldWinners, newWinners;
  WalkSeason(
      record, [&](ReplayWeek& w) { oldWinners.push_back(WinnerNames(w)); }, ReplayLists::kWinners);
  corrected.results = ParseResults(results, corrected.gameLines);

  // The corrected season against the files: which differ (in the update's
  // order), each week's winners, and the last week's files for the report.
  std::vector<std::string> changed;
  std::vector<int> weeks;
  std::string lastStandings;  // of the last week: what the report needs
  std::optional<std::string> lastWins;
  WalkSeason(
      record,
      [&](ReplayWeek& w) {
        weeks.push_back(w.week);
        newWinners.push_back(WinnerNames(w));
        ForEachFile(w, w.week == lastWeek,
                    [&](const std::string& name, const std::optional<std::string>& bytes) {
                      if (OnDisk(name) != bytes) changed.push_back(name);
                    });
        if (w.week != lastWeek) return;
        lastStandings = std::move(w.standings);
        lastWins = std::move(w.wins);
      },
      ReplayLists::kWinners);
  std::string log = OnDisk(kLogFile).value_or("");
  std::string newLog = *WithBlockResults(log, week, corrected.results);
  const std::string name = "week " + std::to_string(week);
  if (changed.empty() && newLog == log) {
    c.out << "Nothing to change: " << name << "'s results are " << corrected.results
          << " and every file agrees\n";
    return 0;
  }

  c.out << name << " results: " << before << " -> " << corrected.results << "\n";
  ReportPlayers(c.out, lastStandings, lastWins);
  ReportWeeks(c.out, weeks, oldWinners, newWinners);
  if (c.dryRun) {
    c.out << "Dry run: nothing written\n";
    return 0;
  }
  std::string().swap(lastStandings);
  lastWins.reset();

  // One journalled change: the log rewritten whole first, the correction's
  // record at its end, then each file that differs, written as the walk
  // scores its week again and flushed with the rest at the commit.
  std::vector<JournalFile> files{{kLogFile, FileChange::kReplace}};
  for (const std::string& file : changed) files.push_back({file, FileChange::kReplace});
  PoolJournal journal(files);
  WriteFileAtomic(kLogFile, newLog + CorrectionRecord(c, week, before, corrected.results),
                  Flush::kByCaller);
  journal.FlushAtCommit(kLogFile);
  log.clear();
  newLog.clear();
  WalkSeason(
      record,
      [&](ReplayWeek& w) {
        ForEachFile(w, w.week == lastWeek,
                    [&](const std::string& file, const std::optional<std::string>& bytes) {
                      if (std::find(changed.begin(), changed.end(), file) == changed.end()) return;
                      if (!bytes) {
                        DeleteFile(file);
                        return;
                      }
                      WriteFileAtomic(file, *bytes, Flush::kByCaller);
                      journal.FlushAtCommit(file);
                    });
      },
      ReplayLists::kWinners);
  journal.Commit();
  std::string written = " " + std::string(kLogFile);
  for (const std::string& file : changed) written += " " + file;
  c.out << "Corrected; rewritten:" << written << "\n";
  return 0;
}

}  // namespace kz
