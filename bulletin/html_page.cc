#include "bulletin/html_page.h"

#include <algorithm>
#include <cstdio>
#include <unordered_map>

#include "bulletin/bulletin.h"
#include "common/console.h"
#include "common/scoring.h"
#include "common/text.h"

namespace kz {

namespace {

// Ten line colours that stay apart on a light background.
constexpr const char* kLineColours[kChartPlayers] = {"#1f77b4", "#d62728", "#2ca02c", "#9467bd",
                                                     "#ff7f0e", "#17becf", "#8c564b", "#e377c2",
                                                     "#7f7f7f", "#bcbd22"};

constexpr char kStyle[] =
    "body{font-family:sans-serif;margin:0 auto;padding:0.5em 1em;max-width:48em;"
    "color:#111;background:#fff;line-height:1.4}"
    "h1{font-size:1.4em;margin:0.3em 0}h2{font-size:1.15em;margin:1.2em 0 0.4em}"
    ".wide{overflow-x:auto}"
    "table{border-collapse:collapse;width:100%}"
    "th,td{text-align:left;padding:0.2em 0.5em;border-bottom:1px solid #ddd}"
    "td.n,th.n{text-align:right}"
    "tr.winner td{font-weight:bold}"
    "svg{width:100%;height:auto;max-width:40em;display:block}"
    ".legend{list-style:none;padding:0;display:flex;flex-wrap:wrap;gap:0.3em 1em}"
    ".legend span{display:inline-block;width:1.2em;height:0.6em;margin-right:0.3em}"
    "footer{margin-top:2em;font-size:0.85em;color:#555}";

// A number as SVG wants it: at most one decimal.
std::string Coord(double v) {
  char buf[32];
  snprintf(buf, sizeof buf, "%.1f", v);
  return buf;
}

// The value of a score text as the page prints it.
std::string Count(const std::string& text) { return std::to_string(ScoreValue(text)); }

// A table of (name, count) rows; the first `winners` rows are marked.
std::string Table(const std::string& id, const std::string& countHeading,
                  const std::vector<Pair>& rows, size_t winners) {
  std::string h = "<div class=\"wide\"><table id=\"" + id +
                  "\"><thead><tr><th class=\"n\">#</th>"
                  "<th>Name</th><th class=\"n\">" +
                  countHeading + "</th></tr></thead><tbody>";
  for (size_t i = 0; i < rows.size(); ++i) {
    h += i < winners ? "<tr class=\"winner\">" : "<tr>";
    h += "<td class=\"n\">" + std::to_string(i + 1) + "</td><td class=\"name\">" +
         HtmlText(rows[i].name) + "</td><td class=\"n\">" + Count(rows[i].text) + "</td></tr>";
  }
  if (rows.empty()) h += "<tr><td colspan=\"3\">None yet.</td></tr>";
  return h + "</tbody></table></div>";
}

// The chart of the leaders' running totals, week by week, with the
// winners of each week marked on their line.
std::string Chart(const std::vector<Pair>& overall, const std::vector<ReplayWeek>& season) {
  if (season.empty()) return "<p id=\"no-chart\">No week has been scored yet.</p>";
  std::string caption = "<p>Correct picks so far, week by week, of the leaders.</p>";
  size_t players = std::min(overall.size(), kChartPlayers);
  // Each leader's total after every week (0 before the first week played).
  std::vector<std::vector<int64_t>> totals(players, std::vector<int64_t>(season.size(), 0));
  int64_t top = 1;
  for (size_t w = 0; w < season.size(); ++w) {
    std::unordered_map<std::string, int64_t> after;
    for (const Pair& p : season[w].totals) after.try_emplace(p.name, ScoreValue(p.text));
    for (size_t i = 0; i < players; ++i) {
      auto it = after.find(overall[i].name);
      if (it != after.end()) totals[i][w] = it->second;
      top = std::max(top, totals[i][w]);
    }
  }
  const double width = 640, height = 360, left = 44, right = 16, topMargin = 16, bottom = 40;
  const double plotW = width - left - right, plotH = height - topMargin - bottom;
  auto x = [&](size_t w) {
    return season.size() == 1
               ? left + plotW / 2
               : left + plotW * static_cast<double>(w) / static_cast<double>(season.size() - 1);
  };
  auto y = [&](int64_t v) {
    return topMargin + plotH * (1 - static_cast<double>(v) / static_cast<double>(top));
  };

  std::string s = caption + "<svg id=\"chart\" viewBox=\"0 0 " + Coord(width) + " " +
                  Coord(height) +
                  "\" role=\"img\" aria-labelledby=\"chart-title\" "
                  "xmlns=\"http://www.w3.org/2000/svg\"><title id=\"chart-title\">Running totals "
                  "of the leaders, week by week</title>";
  s += "<g class=\"axes\" font-size=\"20\" fill=\"#555\">";
  for (int k = 0; k <= 4; ++k) {
    int64_t v = top * k / 4;
    s += "<line x1=\"" + Coord(left) + "\" x2=\"" + Coord(width - right) + "\" y1=\"" +
         Coord(y(v)) + "\" y2=\"" + Coord(y(v)) + "\" stroke=\"#ddd\"/>";
    s += "<text x=\"" + Coord(left - 6) + "\" y=\"" + Coord(y(v) + 7) + "\" text-anchor=\"end\">" +
         std::to_string(v) + "</text>";
  }
  size_t step = season.size() > 20 ? 2 : 1;  // room for the labels on a phone
  for (size_t w = 0; w < season.size(); w += step)
    s += "<text x=\"" + Coord(x(w)) + "\" y=\"" + Coord(height - bottom + 26) +
         "\" text-anchor=\"middle\">" + std::to_string(season[w].week) + "</text>";
  s += "</g>";

  for (size_t i = 0; i < players; ++i) {
    std::string name = HtmlText(overall[i].name);
    std::string points;
    for (size_t w = 0; w < season.size(); ++w)
      points += (w ? " " : "") + Coord(x(w)) + "," + Coord(y(totals[i][w]));
    s += "<g class=\"player\" data-rank=\"" + std::to_string(i + 1) + "\"><title>" + name +
         "</title><polyline class=\"line\" fill=\"none\" stroke-width=\"3\" stroke=\"" +
         kLineColours[i] + "\" points=\"" + points + "\"/>";
    for (size_t w = 0; w < season.size(); ++w) {
      const ReplayWeek& week = season[w];
      bool won = false;
      for (size_t k = 0; k < week.winners && !won; ++k)
        won = week.scores[k].name == overall[i].name;
      std::string at = " cx=\"" + Coord(x(w)) + "\" cy=\"" + Coord(y(totals[i][w])) + "\"";
      s += won ? "<circle class=\"point winner\"" + at + " r=\"9\" fill=\"#fff\" stroke=\"" +
                     kLineColours[i] + "\" stroke-width=\"3\"><title>" + name + ": won week " +
                     std::to_string(week.week) + "</title></circle>"
               : "<circle class=\"point\"" + at + " r=\"5\" fill=\"" + kLineColours[i] + "\"/>";
    }
    s += "</g>";
  }
  s += "</svg><ul class=\"legend\">";
  for (size_t i = 0; i < players; ++i)
    s += "<li><span style=\"background:" + std::string(kLineColours[i]) + "\"></span>" +
         HtmlText(overall[i].name) + "</li>";
  s += "</ul><p>A ring marks a week the player won.</p>";

  s += "<div class=\"wide\"><table id=\"week-winners\"><thead><tr><th class=\"n\">Week</th>"
       "<th>Won by</th><th class=\"n\">Correct</th></tr></thead><tbody>";
  for (const ReplayWeek& week : season) {
    std::string names;
    for (size_t k = 0; k < week.winners; ++k)
      names += (k ? ", " : "") + HtmlText(week.scores[k].name);
    s += "<tr><td class=\"n\">" + std::to_string(week.week) + "</td><td>" + names +
         "</td><td class=\"n\">" + (week.winners ? Count(week.scores[0].text) : "") + "</td></tr>";
  }
  return s + "</tbody></table></div>";
}

}  // namespace

std::string HtmlText(std::string_view cp437) {
  std::string out;
  out.reserve(cp437.size());
  for (unsigned char c : cp437) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&#39;";
        break;
      default:
        AppendUtf8(out, Cp437CodePoint(c));
    }
  }
  return out;
}

std::string StandingsPage(const PageData& d) {
  const BullConfig& c = d.config;
  std::string title = HtmlText(TitleText(c.menuComment));
  std::string h =
      "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
      "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; "
      "style-src 'unsafe-inline'; img-src data:\">"
      "<title>" +
      title + "</title><style>" + kStyle + "</style></head>\n<body>";
  h += "<h1>" + title + "</h1>";
  h += "<p id=\"week\">" +
       HtmlText("THE DE DUVI is Presently on Week" + NumberText(d.currentWeek) + " of a TOTAL of " +
                c.totalWeeks + " to be Played!") +
       "<br>" +
       HtmlText("The Door Is Open For Play From " + c.openDayName + " to " + c.lockDayName +
                " at 5PM") +
       "</p>";
  h += "<h2>Last Week's Winners</h2>" +
       Table("last-week", "Correct picks", d.lastWeek, WeekWinnerCount(d.lastWeek));
  h += "<h2>Overall Standings</h2>" + Table("standings", "Correct picks", d.overall, 0);
  h += "<h2>Weekly Winners</h2>" + Table("weekly-wins", "Weeks won", d.weeklyWins, 0);
  h += "<h2>The Season</h2>" + Chart(d.overall, d.season);
  if (d.league) h += LeagueSection(*d.league);
  h += "<footer>Made " + DateText(d.made) + " " + TimeText(d.made) + "</footer>";
  return h + "</body></html>\n";
}

}  // namespace kz
