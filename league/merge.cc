/*
 * Replays the hub's scored weeks in order through the pool's weekly update, in memory, with the
 * players of the boards that count gathered into one picks text per week. Standings and weeks won
 * come out of one week and go into the next, so a later week rests on those before it. Names carry
 * their board's address through the update and are split from it at the end. A member's missing or
 * unlike week becomes a report line and does not stop the merge.
 */
#include "league/merge.h"

#include <set>

#include "common/errors.h"
#include "common/period_winners.h"
#include "common/records.h"
#include "common/score_week.h"
#include "league/league_config.h"

namespace kz {

namespace {

// A league player is a name on a board: the two joined by a character no
// stored name holds.
constexpr char kJoin = '\x1f';

// Appends, so the order of the calls is the order of the records, which decides between equal
// scores.
void AddPlayers(std::string& picks, const std::vector<Pair>& players, const std::string& address) {
  for (const auto& p : players) picks += QuotedRecord(SafeName(p.name) + kJoin + address, p.text);
}

std::vector<LeagueEntry> Entries(const std::optional<std::string>& bytes) {
  std::vector<LeagueEntry> entries;
  if (!bytes) return entries;
  for (Pair& p : ParsePairs(*bytes)) {
    // The last join is the one AddPlayers put in: `ANN\x1f2:5020/200` gives `ANN` and
    // `2:5020/200`.
    size_t join = p.name.rfind(kJoin);
    entries.push_back({p.name.substr(0, join), p.name.substr(join + 1), std::move(p.text)});
  }
  return entries;
}

std::string WeekText(int week) { return "week " + std::to_string(week); }

}  // namespace

MergeResult MergeLeague(const MergeInput& in, const std::map<int, std::string>& schedules) {
  MergeResult result;
  PoolFiles files;
  std::optional<std::string> weekly;
  std::set<FtnAddress> boards;
  std::string hubAddress = AddressText(in.hub);
  try {
    for (const RecordedWeek& w : in.hubWeeks) {
      std::string picks;
      AddPlayers(picks, ParsePairs(w.picks), hubAddress);
      boards.insert(in.hub);
      auto schedule = schedules.find(w.week);
      for (const FtnAddress& m : in.members) {
        std::string who = AddressText(m);
        auto held = in.held.find(m);
        if (held == in.held.end() || !held->second.count(w.week)) {
          result.report.push_back(WeekText(w.week) + ": nothing from " + who + " yet");
          continue;
        }
        WeekFile f = in.load(m, w.week);
        // A hub week with no schedule text matches no member, so only the hub's own players are
        // scored in it.
        if (schedule == schedules.end() || f.schedule != schedule->second) {
          result.report.push_back(WeekText(w.week) + ": " + who +
                                  " played other games than the hub's; left out");
          continue;
        }
        // Other results do not shut a member out: its players are still added, and scored with the
        // hub's results.
        if (f.results != w.results)
          result.report.push_back(WeekText(w.week) + ": the results of " + who +
                                  " differ from the hub's (" + f.results + " against " + w.results +
                                  ")");
        AddPlayers(picks, f.players, who);
        boards.insert(m);
      }
      UpdateRequest r;
      r.week = w.week;
      r.gameLines = w.gameLines;
      r.results = w.results;
      files.picks = std::move(picks);
      // The lists of the week before stay until this week's replace them.
      for (PoolWrite& write : ComputeUpdate(r, files, WorkFiles::kSkip)) {
        // Standings and weeks won are fed to the next week's update, while `weekly` is overwritten
        // each time and so ends as the last week's scores.
        if (write.name == kStandingsFile) files.standings = std::move(write.bytes);
        else if (write.name == kWeeklyFile) weekly = std::move(write.bytes);
        else if (write.name == kPeriodWinsFile) files.periodWins = std::move(write.bytes);
      }
      files.picks.reset();
      result.latest.week = w.week;
    }
    result.standings = Entries(files.standings);
    result.wins = Entries(files.periodWins);
    result.latest.scores = Entries(weekly);
  } catch (const RunTimeError& e) {
    throw LeagueError(std::string("the merge: ") + e.what());
  }
  result.latest.winners = LeagueWeekWinners(result.latest.scores);
  // The weeks come in order, so the last is the highest; with none scored, 0 makes every held week
  // from 1 up a waiting one.
  int lastWeek = in.hubWeeks.empty() ? 0 : in.hubWeeks.back().week;
  for (const FtnAddress& m : in.members) {
    auto held = in.held.find(m);
    if (held == in.held.end()) continue;
    for (const auto& [week, seq] : held->second)
      if (week > lastWeek)
        result.report.push_back(WeekText(week) + " of " + AddressText(m) +
                                " waits for the hub's results");
  }
  std::string head = "league " + in.league + ": ";
  if (in.hubWeeks.empty()) head += "no week scored yet";
  else
    head += "weeks " + std::to_string(in.hubWeeks.front().week) + " to " +
            std::to_string(lastWeek) + ", " + std::to_string(result.standings.size()) +
            " players on " + std::to_string(boards.size()) + " boards";
  // The heading is put in front at the end, because its counts are known only after the merge.
  result.report.insert(result.report.begin(), head);
  return result;
}

}  // namespace kz
