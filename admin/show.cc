/*
 * Prints one week of the season, either the current one, not yet scored, or a scored one. ShowWeek
 * takes the pool's lock before its first read and holds it until it returns, so the week number,
 * games and picks belong to one state. The current week comes from the schedule and its picks
 * file; a scored week comes from the season record, and its picks are counted again here against
 * the recorded results. WEEKLY.WIN decides only how the winners' line is worded.
 */
#include "admin/show.h"

#include <algorithm>

#include "admin/credited_winners.h"
#include "admin/results_arg.h"
#include "common/errors.h"
#include "common/files.h"
#include "common/pool_lock.h"
#include "common/records.h"
#include "common/score_week.h"
#include "common/scoring.h"
#include "common/season_replay.h"
#include "common/week_files.h"
#include "common/week_games.h"

namespace kz {

namespace {

std::string Padded(std::string text, size_t width) {
  if (text.size() < width) text.resize(width, ' ');
  return text;
}

// Right-aligned: 7 in width 3 gives two spaces and "7". The size test keeps the unsigned
// subtraction from wrapping when the number is wider than the column.
std::string Number(size_t n, size_t width) {
  std::string text = std::to_string(n);
  return std::string(text.size() < width ? width - text.size() : 0, ' ') + text;
}

// Each column as wide as its longest entry, at least `least`: a long team
// or name (the schedule allows 21 characters, a caller 30) keeps the
// columns after it in line.
template <typename T, typename F>
size_t Widest(const std::vector<T>& rows, size_t least, F text) {
  for (const T& row : rows) least = std::max(least, text(row).size());
  return least;
}

void ShowGames(std::ostream& out, const std::vector<std::string>& games,
               const std::string& results) {
  const size_t visitors =
      Widest(games, 20, [](const std::string& g) { return GameTeams(g).first; });
  const size_t homes = Widest(games, 20, [](const std::string& g) { return GameTeams(g).second; });
  for (size_t i = 0; i < games.size(); ++i) {
    auto [visitor, home] = GameTeams(games[i]);
    out << Number(i + 1, 3) << "  " << Padded(visitor, visitors) << " at ";
    // Games past the end of `results` print without one, so an empty string lists the whole week
    // as unplayed.
    if (i < results.size()) {
      char r = results[i];
      out << Padded(home, homes) << "  " << r << " "
          << (r == '1'   ? visitor
              : r == '2' ? home
                         : "tie");
    } else {
      out << home;
    }
    out << "\n";
  }
}

// True when WEEKLY.WIN credits nobody with scored week `week` although it
// had players: its winner was removed, and the season's replay would credit
// the next best. False too when the season cannot be replayed.
bool UncreditedOnFile(const SeasonWeeks& season, int week) {
  try {
    // CreditedOnFile is given the winners of all scored weeks together, so the replay covers the
    // season and not just `week`.
    SeasonRecord all = ReadSeason(".", season.first, season.lastScored());
    if (!all.faults.empty()) return false;
    std::vector<ReplayWeek> replay = ReplaySeason(all);
    std::vector<std::vector<std::string>> winners;
    for (const ReplayWeek& w : replay) {
      winners.emplace_back();
      // Relies on the replay putting a week's winners at the head of its scores.
      for (size_t i = 0; i < w.winners; ++i) winners.back().push_back(w.scores[i].name);
    }
    std::vector<std::vector<std::string>> credited = CreditedOnFile(winners, WeeksWonOnFile());
    // `credited` and `winners` run parallel to `replay`. A week without winners gives false, since
    // there was nobody to credit.
    for (size_t i = 0; i < replay.size(); ++i)
      if (replay[i].week == week) return credited[i].empty() && !winners[i].empty();
  } catch (const RunTimeError&) {
  }
  return false;
}

}  // namespace

int ShowWeek(const PoolCommand& c, std::optional<int> asked) {
  PoolLock lock(c.lockWaitSeconds);
  SeasonWeeks season = ReadSeasonWeeks(c);
  // With first week 1, a current week of 5 shows week 4; a current week of 1 makes the last scored
  // week 0, so week 1 is shown.
  int week =
      asked.value_or(season.lastScored() >= season.first ? season.lastScored() : season.current);
  std::ostream& out = c.out;
  // Handled before RequireScored, which would refuse the current week.
  if (week == season.current) {
    auto games = ReadWeekGames(week);
    if (!games) throw Refusal("week " + std::to_string(week) + " is not in NFL.TXT");
    out << "Week " << week << ": not scored\n";
    ShowGames(out, *games, "");
    std::vector<Pair> picks;
    // No picks file yet means no picks, not a failure.
    if (FileExists(PicksFileName(week))) picks = ReadPairs(PicksFileName(week));
    out << "Picks (" << picks.size() << "):\n";
    const size_t names = Widest(picks, 24, [](const Pair& p) { return p.name; });
    for (const Pair& p : picks) out << "  " << Padded(p.name, names) << " " << p.text << "\n";
    return 0;
  }
  RequireScored(season, week);
  SeasonRecord record = ReadSeason(".", week, week);
  if (!record.faults.empty()) throw Refusal(record.faults[0]);
  const RecordedWeek& w = record.weeks[0];
  out << "Week " << week << ": results " << w.results << "\n";
  ShowGames(out, w.gameLines, w.results);
  std::vector<Pair> picks = ParsePairs(w.picks);
  std::vector<int> scores;
  for (const Pair& p : picks) scores.push_back(CountCorrect(p.text, w.results, w.results.size()));
  out << "Players (" << picks.size() << "), picks and correct:\n";
  const size_t names = Widest(picks, 24, [](const Pair& p) { return p.name; });
  for (size_t i = 0; i < picks.size(); ++i)
    out << "  " << Padded(picks[i].name, names) << " " << Padded(picks[i].text, w.results.size())
        << " " << Number(scores[i], 3) << "\n";
  // Must return before the maximum is taken: with no scores there is no element to dereference.
  if (picks.empty()) {
    out << "Winners: none (nobody played)\n";
    return 0;
  }
  int best = *std::max_element(scores.begin(), scores.end());
  std::string winners;
  // Everyone on the best score is named, in the order of the picks: scores 9, 11, 11 name the
  // second and third players.
  for (size_t i = 0; i < picks.size(); ++i)
    if (scores[i] == best) winners += (winners.empty() ? "" : ", ") + picks[i].name;
  if (UncreditedOnFile(season, week))
    out << "Winners: none in WEEKLY.WIN (the best now: " << winners << " with " << best
        << " correct; a correction credits them)\n";
  else out << "Winners: " << winners << " with " << best << " correct\n";
  return 0;
}

}  // namespace kz
