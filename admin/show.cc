/*
 * Prints one week by one of two paths. The current week comes from ReadWeekGames and its picks
 * file and has no scores; an earlier week comes from ReadSeason, and its scores are counted again
 * here from the recorded picks and results. The lock is taken before WEEK.NOW is read and held to
 * the end, so the week and its files belong together.
 */
#include "admin/show.h"

#include <algorithm>

#include "admin/results_arg.h"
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
  // Longer text is kept whole, so a long name shifts its row instead of being cut.
  if (text.size() < width) text.resize(width, ' ');
  return text;
}

std::string Number(size_t n, size_t width) {
  std::string text = std::to_string(n);
  // The width is compared first because an unsigned subtraction would wrap for a number wider than
  // its column.
  return std::string(text.size() < width ? width - text.size() : 0, ' ') + text;
}

void ShowGames(std::ostream& out, const std::vector<std::string>& games,
               const std::string& results) {
  for (size_t i = 0; i < games.size(); ++i) {
    auto [visitor, home] = GameTeams(games[i]);
    out << Number(i + 1, 3) << "  " << Padded(visitor, 20) << " at ";
    // Empty results mark an unscored week: no index is below their size, so each row ends with the
    // home team.
    if (i < results.size()) {
      char r = results[i];
      out << Padded(home, 20) << "  " << r << " " << (r == '1' ? visitor : r == '2' ? home : "tie");
    } else {
      out << home;
    }
    out << "\n";
  }
}

}  // namespace

int ShowWeek(const PoolCommand& c, std::optional<int> asked) {
  PoolLock lock(c.lockWaitSeconds);
  SeasonWeeks season = ReadSeasonWeeks(c);
  // With first week 1 and current week 8 the default is 7; with both at 1 nothing is scored, so it
  // is 1.
  int week =
      asked.value_or(season.lastScored() >= season.first ? season.lastScored() : season.current);
  std::ostream& out = c.out;
  if (week == season.current) {
    auto games = ReadWeekGames(week);
    if (!games) throw Refusal("week " + std::to_string(week) + " is not in NFL.TXT");
    out << "Week " << week << ": not scored\n";
    ShowGames(out, *games, "");
    std::vector<Pair> picks;
    // A missing picks file counts as no picks yet and prints "Picks (0)".
    if (FileExists(PicksFileName(week))) picks = ReadPairs(PicksFileName(week));
    out << "Picks (" << picks.size() << "):\n";
    for (const Pair& p : picks) out << "  " << Padded(p.name, 24) << " " << p.text << "\n";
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
  for (size_t i = 0; i < picks.size(); ++i)
    out << "  " << Padded(picks[i].name, 24) << " " << Padded(picks[i].text, w.results.size())
        << " " << Number(scores[i], 3) << "\n";
  // max_element returns the end of an empty range, which must not be dereferenced, so this case
  // leaves first.
  if (picks.empty()) {
    out << "Winners: none (nobody played)\n";
    return 0;
  }
  int best = *std::max_element(scores.begin(), scores.end());
  std::string winners;
  // Ties share the win: scores of 9, 11 and 11 name the second and third players.
  for (size_t i = 0; i < picks.size(); ++i)
    if (scores[i] == best) winners += (winners.empty() ? "" : ", ") + picks[i].name;
  out << "Winners: " << winners << " with " << best << " correct\n";
  return 0;
}

}  // namespace kz
