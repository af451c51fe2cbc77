/*
 * Lays out the league's bulletin as lines of text paired with their colours. LoadLeagueLists reads
 * the three lists, LeagueBulletinLines turns them into a fixed number of lines, and PlainText
 * joins the texts for the ASCII file; the ANSI file is made from the same lines elsewhere. Empty
 * places are filled with blank rows, so the layout does not move with the number of players.
 */
#include "bulletin/league_bulletin.h"

#include <set>

#include "bulletin/bulletin.h"
#include "common/text.h"
#include "league/league_rows.h"

namespace kz {

namespace {

const std::string kRule(70, '\xCD');

// The players of the top block and of the weeks-won block.
constexpr size_t kTopPlayers = 10;
constexpr size_t kTopWinners = 4;

// The line naming the latest week's winners, or saying none was scored.
std::string WeekWinnersText(const std::optional<LeagueWeek>& week) {
  // Past this test there is a first score to read, and at least one winner.
  if (!week || week->winners == 0 || week->scores.empty())
    return "No League Week Has Been Scored Yet";
  const LeagueEntry& first = week->scores.front();
  // Scores are stored padded on the left, so " 14" is trimmed to "14" for the sentence.
  std::string score = LeftTrim(first.text);
  std::string text = "League Week" + NumberText(week->week) + " Won by ";
  if (week->winners == 1) return text + first.name + " of " + first.address + " with " + score;
  // Tied winners have the same score, so the first entry's speaks for all of them.
  return text + std::to_string(week->winners) + " Players with " + score;
}

// How many players and boards the standings hold.
std::string CountText(const std::vector<LeagueEntry>& standings) {
  // A set, so that a board with several players counts once. Addresses are compared as text: 1:1/2
  // and 1:1/2.5 are two boards.
  std::set<std::string> boards;
  for (const auto& e : standings) boards.insert(e.address);
  return std::to_string(standings.size()) + (standings.size() == 1 ? " Player" : " Players") +
         " on " + std::to_string(boards.size()) + (boards.size() == 1 ? " Board" : " Boards") +
         " Play in the League";
}

}  // namespace

LeagueLists LoadLeagueLists() {
  // The order must follow LeagueLists' members; standings and wins have the same type, so swapping
  // them would still compile. RunBulletin calls this while holding the pool's lock, so the lists
  // belong together.
  return {ReadLeagueStandings(), ReadLeagueWins(), ReadLeagueWeek()};
}

std::vector<ColouredLine> LeagueBulletinLines(std::string_view league, const LeagueLists& lists) {
  std::string after = lists.week ? " After Week" + NumberText(lists.week->week) : "";
  std::vector<ColouredLine> lines = {
      {"\x1b[2J", ""},
      {CentredLine("THE DE DUVI LEAGUE   ----   " + std::string(league)), std::string(kAnsiGreen)},
      {CentredLine("League Standings" + after), std::string(kAnsiMagenta)},
      {CentredLine(kRule), std::string(kAnsiYellow)},
      {kLeagueStandingsHeading, std::string(kAnsiRed)},
      {CentredLine(kRule), std::string(kAnsiRed)},
  };
  std::vector<int> places = LeaguePlaces(lists.standings);
  for (size_t i = 0; i < kTopPlayers; ++i) {
    // Past the end of the standings the row is made from place 0 and an empty entry. Neither list
    // is indexed then, and the bulletin keeps its length.
    bool listed = i < lists.standings.size();
    lines.push_back(
        {LeagueStandingsRow(listed ? places[i] : 0, listed ? lists.standings[i] : LeagueEntry{}),
         std::string(i % 2 == 0 ? kAnsiYellow : kAnsiMagenta)});
  }
  lines.push_back({CentredLine(kRule), std::string(kAnsiYellow)});
  lines.push_back({CentredLine("--- TOP WEEKLY LEAGUE WINNERS ---"), std::string(kAnsiMagenta)});
  lines.push_back({kLeagueWinsHeading, std::string(kAnsiYellow)});
  for (size_t k = 0; k < kTopWinners; ++k)
    lines.push_back({LeagueWinsRow(k < lists.wins.size() ? lists.wins[k] : LeagueEntry{}),
                     std::string(k % 2 == 0 ? kAnsiMagenta : kAnsiYellow)});
  lines.push_back({CentredLine(kRule), std::string(kAnsiMagenta)});
  lines.push_back({CentredLine(WeekWinnersText(lists.week)), std::string(kAnsiYellow)});
  lines.push_back({CentredLine(CountText(lists.standings)), std::string(kAnsiWhite)});
  lines.push_back({CentredLine(kRule), std::string(kAnsiGreen)});
  return lines;
}

std::string PlainText(const std::vector<ColouredLine>& lines) {
  std::string out;
  // The first line, which clears the screen, is written too; only the colours are dropped.
  for (const auto& line : lines) out += line.text + "\r\n";
  return out;
}

}  // namespace kz
