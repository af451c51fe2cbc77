/*
 * Writes the league's part of the standings page. WriteLeagueSection puts a heading before each
 * list and passes it to LeagueTable with the places LeaguePlaces gives it. The pieces go to the
 * caller's function in page order, and nothing is kept between calls.
 */
#include "bulletin/league_page.h"

#include "bulletin/html_page.h"
#include "common/text.h"
#include "league/league_rows.h"

namespace kz {

namespace {

using Out = std::function<void(std::string_view)>;

// A table of (place, name, board, count) rows; the first `winners` marked.
void LeagueTable(const Out& out, const std::string& id, const std::string& countHeading,
                 const std::vector<LeagueEntry>& rows, const std::vector<int>& places,
                 size_t winners) {
  out("<div class=\"wide\"><table id=\"" + id +
      "\"><thead><tr><th class=\"n\">#</th><th>Name</th><th>Board</th>"
      "<th class=\"n\">" +
      countHeading + "</th></tr></thead><tbody>");
  // `places` runs parallel to `rows` and must be at least as long.
  for (size_t i = 0; i < rows.size(); ++i) {
    // The std::string is needed: without it two character pointers would be added, which does not
    // compile.
    out((i < winners ? "<tr class=\"winner\">" : "<tr>") + std::string("<td class=\"n\">") +
        std::to_string(places[i]) + "</td><td class=\"name\">" + HtmlText(rows[i].name) +
        "</td><td class=\"board\">" + HtmlText(rows[i].address) + "</td><td class=\"n\">" +
        std::to_string(ScoreValue(rows[i].text)) + "</td></tr>");
  }
  if (rows.empty()) out("<tr><td colspan=\"4\">None yet.</td></tr>");
  out("</tbody></table></div>");
}

}  // namespace

void WriteLeagueSection(const LeaguePageData& d, const Out& out) {
  const LeagueLists& l = d.lists;
  out("<h2 id=\"league\">The League: " + HtmlText(d.league) + "</h2>");
  // With no week scored, the heading and the table are both left out; the two lists below still
  // appear, saying "None yet." when empty.
  if (l.week) {
    out("<h3>League Week " + std::to_string(l.week->week) + "</h3>");
    LeagueTable(out, "league-week", "Correct picks", l.week->scores, LeaguePlaces(l.week->scores),
                l.week->winners);
  }
  out("<h3>League Standings</h3>");
  // The 0 marks no row: highlighting is kept for the week's winners.
  LeagueTable(out, "league-standings", "Correct picks", l.standings, LeaguePlaces(l.standings), 0);
  out("<h3>Weeks Won in the League</h3>");
  LeagueTable(out, "league-wins", "Weeks won", l.wins, LeaguePlaces(l.wins), 0);
}

}  // namespace kz
