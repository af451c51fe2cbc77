/*
 * Builds the standings page as HTML and hands it to a caller's sink in large pieces.
 * WriteStandingsPage writes the head, runs the section functions of kSections in order and closes
 * the page, all through one PageOut that gathers the text. The lists arrive as raw record bytes
 * and are parsed while their rows are written. Pool texts are code page 437 and have to pass
 * AppendHtml or HtmlText, because operator<< copies its text unchanged.
 */
#include "bulletin/html_page.h"

#include <algorithm>
#include <cstdio>
#include <unordered_map>

#include "bulletin/bulletin.h"
#include "common/console.h"
#include "common/errors.h"
#include "common/records.h"
#include "common/text.h"

namespace kz {

namespace {

// Ten line colours that stay apart on a light background.
constexpr const char* kLineColours[kChartPlayers] = {"#1f77b4", "#d62728", "#2ca02c", "#9467bd",
                                                     "#ff7f0e", "#17becf", "#8c564b", "#e377c2",
                                                     "#7f7f7f", "#bcbd22"};

// The alignment rule right-aligns the first and last cell of each row by position, which is why
// Table can write bare <td> cells for the rank and the count. A column added at either end of a
// table changes what is aligned.
constexpr char kStyle[] =
    "body{font-family:sans-serif;margin:0 auto;padding:0.5em 1em;max-width:48em;"
    "color:#111;background:#fff;line-height:1.4}"
    "h1{font-size:1.4em;margin:0.3em 0}h2{font-size:1.15em;margin:1.2em 0 0.4em}"
    ".wide{overflow-x:auto}"
    "table{border-collapse:collapse;width:100%}"
    "th,td{text-align:left;padding:0.2em 0.5em;border-bottom:1px solid #ddd}"
    "th.n,td:first-child,td:last-child{text-align:right}"
    "tr.winner td{font-weight:bold}"
    "svg{width:100%;height:auto;max-width:40em;display:block}"
    ".legend{list-style:none;padding:0;display:flex;flex-wrap:wrap;gap:0.3em 1em}"
    ".legend span{display:inline-block;width:1.2em;height:0.6em;margin-right:0.3em}"
    "footer{margin-top:2em;font-size:0.85em;color:#555}";

// The page as it is written: pieces gathered, and handed on in large
// pieces so that the file takes few writes.
class PageOut {
 public:
  // The sink is kept by reference, so it must outlive the PageOut.
  explicit PageOut(const std::function<void(std::string_view)>& sink) : sink_(sink) {}
  PageOut& operator<<(std::string_view text) {
    text_ += text;
    // The size is tested after the append, so a piece can be larger than kPiece. Html does not
    // test it: what it adds waits for the next << or Flush.
    if (text_.size() >= kPiece) Flush();
    return *this;
  }
  // Code page 437 text, as HtmlText gives it.
  PageOut& Html(std::string_view cp437) {
    AppendHtml(text_, cp437);
    return *this;
  }
  // No destructor does this, so whoever owns the PageOut has to call it once at the end. With
  // nothing gathered the sink is not called.
  void Flush() {
    if (!text_.empty()) sink_(text_);
    text_.clear();
  }

 private:
  static constexpr size_t kPiece = 1 << 16;
  const std::function<void(std::string_view)>& sink_;
  std::string text_;
};

// A number as SVG wants it: at most one decimal.
std::string Coord(double v) {
  char buf[32];
  snprintf(buf, sizeof buf, "%.1f", v);
  return buf;
}

// The value of a score text as the page prints it.
std::string Count(std::string_view text) { return std::to_string(ScoreValue(text)); }

// Each record of a list's bytes, up to the first that cannot be read (a
// damaged list shows what comes before the damage).
template <typename Each>
void ForEachRecord(std::string_view bytes, const Each& each) {
  ItemReader reader(bytes);
  try {
    while (!reader.AtEnd()) {
      // Both fields are read before `each` runs, so a record cut off after its name yields no row.
      std::string_view name = reader.NextView();
      std::string_view text = reader.NextView();
      each(name, text);
    }
  } catch (const RunTimeError&) {
  }
}

// Marks the week's winners: the leading rows whose count equals the first.
enum class Winners { kMarked, kNone };

// A table of (name, count) rows from a list's bytes, one short line a row:
// the cells' ends are left to the browser and the columns' alignment to
// the style, so that a large pool's page stays small.
void Table(PageOut& out, std::string_view id, std::string_view countHeading, std::string_view list,
           Winners winners) {
  out << "<div class=\"wide\"><table id=\"" << id
      << "\"><thead><tr><th class=\"n\">#</th><th>Name</th><th class=\"n\">" << countHeading
      << "</th></tr></thead><tbody>\n";
  size_t rows = 0;
  std::string first;
  // Stays true only while each row's text equals the first row's. Counts of 2, 2, 1 mark two rows;
  // the first difference ends the marking for good. The texts are compared as stored, not as
  // numbers. With kNone it starts false and stays so.
  bool leading = winners == Winners::kMarked;
  ForEachRecord(list, [&](std::string_view name, std::string_view text) {
    if (rows == 0) first = text;
    leading = leading && text == first;
    out << (leading ? "<tr class=\"winner\"><td>" : "<tr><td>") << std::to_string(++rows) << "<td>";
    out.Html(name) << "<td>" << Count(text) << "\n";
  });
  if (rows == 0) out << "<tr><td colspan=\"3\">None yet.</td></tr>";
  out << "</tbody></table></div>";
}

// The chart of the leaders' running totals, week by week, with the
// winners of each week marked on their line.
void Chart(PageOut& out, const std::vector<std::string>& leaders,
           const std::vector<ChartWeek>& season) {
  // Returning here also keeps season.size() - 1 below from wrapping round on an empty season.
  if (season.empty()) {
    out << "<p id=\"no-chart\">No week has been scored yet.</p>";
    return;
  }
  out << "<p>Correct picks so far, week by week, of the leaders.</p>";
  // Also bounds the index into kLineColours. Each week's totals need an entry for every one of
  // these players.
  const size_t players = std::min(leaders.size(), kChartPlayers);
  // Starts at 1 so that y() does not divide by zero while all totals are still 0.
  int64_t top = 1;
  for (const ChartWeek& w : season)
    for (size_t i = 0; i < players; ++i) top = std::max(top, w.totals[i]);
  const double width = 640, height = 360, left = 44, right = 16, topMargin = 16, bottom = 40;
  // The plot area is 640 - 44 - 16 = 580 wide and 360 - 16 - 40 = 304 high.
  const double plotW = width - left - right, plotH = height - topMargin - bottom;
  // Weeks are spread evenly from edge to edge: three weeks fall at 44, 334 and 624. A single week
  // would divide by zero, so it is put in the middle, at 334.
  auto x = [&](size_t w) {
    return season.size() == 1
               ? left + plotW / 2
               : left + plotW * static_cast<double>(w) / static_cast<double>(season.size() - 1);
  };
  // SVG's y grows downwards, hence the 1 - v/top. With a top of 5, a total of 2 lies at 16 + 304 *
  // 0.6 = 198.4 and a total of 5 at 16.
  auto y = [&](int64_t v) {
    return topMargin + plotH * (1 - static_cast<double>(v) / static_cast<double>(top));
  };

  out << "<svg id=\"chart\" viewBox=\"0 0 " << Coord(width) << " " << Coord(height)
      << "\" role=\"img\" aria-labelledby=\"chart-title\" "
         "xmlns=\"http://www.w3.org/2000/svg\"><title id=\"chart-title\">Running totals "
         "of the leaders, week by week</title>";
  out << "<g class=\"axes\" font-size=\"20\" fill=\"#555\">";
  for (int k = 0; k <= 4; ++k) {
    // Whole-number division, and the line is drawn at the rounded value so that it agrees with its
    // label. A top of 5 gives 0, 1, 2, 3 and 5, not quite evenly spaced.
    int64_t v = top * k / 4;
    out << "<line x1=\"" << Coord(left) << "\" x2=\"" << Coord(width - right) << "\" y1=\""
        << Coord(y(v)) << "\" y2=\"" << Coord(y(v)) << "\" stroke=\"#ddd\"/>";
    out << "<text x=\"" << Coord(left - 6) << "\" y=\"" << Coord(y(v) + 7)
        << "\" text-anchor=\"end\">" << std::to_string(v) << "</text>";
  }
  // A season of 21 weeks gets 11 labels, every second week from the first; the points are still
  // drawn for each week.
  size_t step = season.size() > 20 ? 2 : 1;  // room for the labels on a phone
  for (size_t w = 0; w < season.size(); w += step)
    out << "<text x=\"" << Coord(x(w)) << "\" y=\"" << Coord(height - bottom + 26)
        << "\" text-anchor=\"middle\">" << std::to_string(season[w].week) << "</text>";
  out << "</g>";

  for (size_t i = 0; i < players; ++i) {
    // Escaped once here, as the name goes into the line's title and into the title of each ring.
    std::string name = HtmlText(leaders[i]);
    std::string points;
    for (size_t w = 0; w < season.size(); ++w)
      points += (w ? " " : "") + Coord(x(w)) + "," + Coord(y(season[w].totals[i]));
    out << "<g class=\"player\" data-rank=\"" << std::to_string(i + 1) << "\"><title>" << name
        << "</title><polyline class=\"line\" fill=\"none\" stroke-width=\"3\" stroke=\""
        << kLineColours[i] << "\" points=\"" << points << "\"/>";
    for (size_t w = 0; w < season.size(); ++w) {
      const ChartWeek& week = season[w];
      // Winners are matched by name in the stored code page 437 bytes, so the unescaped leaders[i]
      // is compared, not `name`.
      bool won =
          std::find(week.winners.begin(), week.winners.end(), leaders[i]) != week.winners.end();
      std::string at = " cx=\"" + Coord(x(w)) + "\" cy=\"" + Coord(y(week.totals[i])) + "\"";
      // The circles follow the polyline in the SVG and so are painted over it; the white fill
      // hides the line inside a winner's ring.
      if (won)
        out << "<circle class=\"point winner\"" << at << " r=\"9\" fill=\"#fff\" stroke=\""
            << kLineColours[i] << "\" stroke-width=\"3\"><title>" << name << ": won week "
            << std::to_string(week.week) << "</title></circle>";
      else
        out << "<circle class=\"point\"" << at << " r=\"5\" fill=\"" << kLineColours[i] << "\"/>";
    }
    out << "</g>";
  }
  out << "</svg><ul class=\"legend\">";
  // The same index picks the colour here and in the loop above, which ties each legend entry to
  // its line.
  for (size_t i = 0; i < players; ++i) {
    out << "<li><span style=\"background:" << kLineColours[i] << "\"></span>";
    out.Html(leaders[i]) << "</li>";
  }
  out << "</ul><p>A ring marks a week the player won.</p>";

  out << "<div class=\"wide\"><table id=\"week-winners\"><thead><tr><th class=\"n\">Week</th>"
         "<th>Won by</th><th class=\"n\">Correct</th></tr></thead><tbody>\n";
  for (const ChartWeek& week : season) {
    out << "<tr><td>" << std::to_string(week.week) << "<td>";
    for (size_t k = 0; k < week.winners.size(); ++k)
      out.Html(week.winners[k]) << (k + 1 < week.winners.size() ? ", " : "");
    // A week without winners keeps its row, with both cells blank, and its `best` is not
    // converted.
    out << "<td>" << (week.winners.empty() ? "" : Count(week.best)) << "\n";
  }
  out << "</tbody></table></div>";
}

// The page's sections, in order, each its heading and what follows it; a
// new section is one more function in the list.
void WeekSection(PageOut& out, const PageData& d) {
  const BullConfig& c = d.config;
  out << "<h1>";
  out.Html(TitleText(c.menuComment)) << "</h1><p id=\"week\">";
  // NumberText brings the blank before the number, so "Week" has none after it. The whole sentence
  // goes through Html because totalWeeks and the day names are texts from the configuration.
  out.Html("THE DE DUVI is Presently on Week" + NumberText(d.currentWeek) + " of a TOTAL of " +
           c.totalWeeks + " to be Played!")
      << "<br>";
  out.Html("The Door Is Open For Play From " + c.openDayName + " to " + c.lockDayName + " at 5PM")
      << "</p>";
}

void LastWeekSection(PageOut& out, const PageData& d) {
  out << "<h2>Last Week's Winners</h2>";
  Table(out, "last-week", "Correct picks", d.lastWeek, Winners::kMarked);
}

void StandingsSection(PageOut& out, const PageData& d) {
  out << "<h2>Overall Standings</h2>";
  Table(out, "standings", "Correct picks", d.overall, Winners::kNone);
}

void WeeklyWinsSection(PageOut& out, const PageData& d) {
  out << "<h2>Weekly Winners</h2>";
  Table(out, "weekly-wins", "Weeks won", d.weeklyWins, Winners::kNone);
}

void SeasonSection(PageOut& out, const PageData& d) {
  out << "<h2>The Season</h2>";
  // The leaders are worked out again from the standings and paired by index with each week's
  // totals. RunBulletin builds `season` from ChartLeaders of the same bytes, so the two orders
  // agree; other bytes would put totals under the wrong names.
  Chart(out, ChartLeaders(d.overall), d.season);
}

void LeagueSectionOf(PageOut& out, const PageData& d) {
  // The league's writer takes a plain function, so it is given one that feeds this PageOut; its
  // rows then share the buffer and keep their place in the page. A pool in no league adds nothing.
  if (d.league) WriteLeagueSection(*d.league, [&out](std::string_view piece) { out << piece; });
}

using Section = void (*)(PageOut&, const PageData&);
constexpr Section kSections[] = {WeekSection,       LastWeekSection, StandingsSection,
                                 WeeklyWinsSection, SeasonSection,   LeagueSectionOf};

}  // namespace

// Both kinds of quote are escaped too, so the result may stand inside an attribute value as well
// as between tags.
void AppendHtml(std::string& out, std::string_view cp437) {
  // Read as unsigned, since a plain char may be signed and a byte such as 0x9A would then be
  // negative instead of 154.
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
}

std::string HtmlText(std::string_view cp437) {
  std::string out;
  out.reserve(cp437.size());
  AppendHtml(out, cp437);
  return out;
}

std::vector<std::string> ChartLeaders(std::string_view standings) {
  std::vector<std::string> leaders;
  ItemReader reader(standings);
  try {
    while (leaders.size() < kChartPlayers && !reader.AtEnd()) {
      std::string name = reader.Next();
      // Steps over the count before the name is kept, so a record damaged after its name adds no
      // leader.
      reader.Next();
      leaders.push_back(std::move(name));
    }
  } catch (const RunTimeError&) {
  }
  return leaders;
}

void WriteStandingsPage(const PageData& d, const std::function<void(std::string_view)>& sink) {
  PageOut out(sink);
  // The policy forbids every load but inline styles and data: images. 'unsafe-inline' is needed
  // for the <style> block and for the legend's style attributes.
  out << "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
         "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
         "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; "
         "style-src 'unsafe-inline'; img-src data:\">"
         "<title>";
  out.Html(TitleText(d.config.menuComment))
      << "</title><style>" << kStyle << "</style></head>\n<body>";
  for (Section section : kSections) section(out, d);
  out << "<footer>Made " << DateText(d.made) << " " << TimeText(d.made) << "</footer>";
  out << "</body></html>\n";
  // Hands on what is left below kPiece; without it the end of the page would be lost.
  out.Flush();
}

}  // namespace kz
