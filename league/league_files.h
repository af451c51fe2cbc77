// The league's lists in the pool, kept by kz-league on the hub and on every
// board alike and read by the bulletins and the door: three-item quoted
// records "NAME","ADDRESS","TEXT", a player being a name on a board.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kz {

// The league standings: every player's total ("NAME","ADDRESS"," 48"),
// highest first.
inline constexpr const char* kLeagueStandingsFile = "LEAGUE.DAT";

// The weeks won in the league ("NAME","ADDRESS","WEEKS WON", the weeks
// written as WEEKLY.WIN writes them: "1", then " 2", " 3"), highest first.
inline constexpr const char* kLeagueWinsFile = "LEAGUE.WIN";

// The latest week the league scored: a first line with the week number as
// WEEK.NOW writes it (" 5 "), then every player's correct picks of that
// week ("NAME","ADDRESS"," 9"), highest first.
inline constexpr const char* kLeagueWeekFile = "LEAGUE.WEK";

// One record of a league list: a player (name and board's address) and
// their total, weeks won or week's score, as written.
struct LeagueEntry {
  std::string name;
  std::string address;  // "2:5020/100", or "2:5020/100.1" for a point
  std::string text;     // a score text (" 48"), or "1" for a first week won
  bool operator==(const LeagueEntry&) const = default;
};

// The latest week of the league: its number, scores and winners.
struct LeagueWeek {
  int week = 0;
  std::vector<LeagueEntry> scores;  // highest first
  size_t winners = 0;               // the first `winners` of scores won the week
};

// How many leading entries of a week's sorted scores share the first one's
// score text: the week's league winners (0 for no scores).
size_t LeagueWeekWinners(const std::vector<LeagueEntry>& scores);

// One record with its line end: "NAME","ADDRESS","TEXT" CR LF (the name
// made safe for a quoted record).
std::string LeagueRecord(const LeagueEntry& entry);

// The bytes of `entries` as records, in their order.
std::string LeagueRecordsText(const std::vector<LeagueEntry>& entries);

// Every record of a league list's bytes; throws RunTimeError 62 when they
// end inside a record.
std::vector<LeagueEntry> ParseLeagueRecords(std::string_view bytes);

// The records of the list file at `path` up to the end or the first
// unreadable one; none when it is missing or not a plain file. Never throws.
std::vector<LeagueEntry> ReadLeagueRecordsTolerant(std::string_view path);

// LEAGUE.DAT of the pool in the current directory, read as above.
std::vector<LeagueEntry> ReadLeagueStandings();

// LEAGUE.WIN of the pool in the current directory, read as above.
std::vector<LeagueEntry> ReadLeagueWins();

// The bytes of LEAGUE.WEK for `week` (its winners counted from the scores).
std::string LeagueWeekText(const LeagueWeek& week);

// LEAGUE.WEK's bytes read back; nullopt when the first line is no week
// number above 0. Records after an unreadable one are dropped.
std::optional<LeagueWeek> ParseLeagueWeek(std::string_view bytes);

// LEAGUE.WEK of the pool in the current directory; nullopt when it is
// missing, not a plain file or holds no week. Never throws.
std::optional<LeagueWeek> ReadLeagueWeek();

}  // namespace kz
