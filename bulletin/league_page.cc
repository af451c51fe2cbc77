#include "bulletin/league_page.h"

#include "bulletin/html_page.h"
#include "common/text.h"
#include "league/league_rows.h"

namespace kz {

namespace {

// A table of (place, name, board, count) rows; the first `winners` marked.
std::string LeagueTable(const std::string& id, const std::string& countHeading,
                        const std::vector<LeagueEntry>& rows, const std::vector<int>& places,
                        size_t winners) {
  std::string h = "<div class=\"wide\"><table id=\"" + id +
                  "\"><thead><tr><th class=\"n\">#</th><th>Name</th><th>Board</th>"
                  "<th class=\"n\">" +
                  countHeading + "</th></tr></thead><tbody>";
  for (size_t i = 0; i < rows.size(); ++i) {
    h += i < winners ? "<tr class=\"winner\">" : "<tr>";
    h += "<td class=\"n\">" + std::to_string(places[i]) + "</td><td class=\"name\">" +
         HtmlText(rows[i].name) + "</td><td class=\"board\">" + HtmlText(rows[i].address) +
         "</td><td class=\"n\">" + std::to_string(ScoreValue(rows[i].text)) + "</td></tr>";
  }
  if (rows.empty()) h += "<tr><td colspan=\"4\">None yet.</td></tr>";
  return h + "</tbody></table></div>";
}

}  // namespace

std::string LeagueSection(const LeaguePageData& d) {
  const LeagueLists& l = d.lists;
  std::string h = "<h2 id=\"league\">The League: " + HtmlText(d.league) + "</h2>";
  if (l.week) {
    h += "<h3>League Week " + std::to_string(l.week->week) + "</h3>" +
         LeagueTable("league-week", "Correct picks", l.week->scores, LeaguePlaces(l.week->scores),
                     l.week->winners);
  }
  h += "<h3>League Standings</h3>" +
       LeagueTable("league-standings", "Correct picks", l.standings, LeaguePlaces(l.standings), 0);
  h += "<h3>Weeks Won in the League</h3>" +
       LeagueTable("league-wins", "Weeks won", l.wins, LeaguePlaces(l.wins), 0);
  return h;
}

}  // namespace kz
