// The standings as one self-contained web page: the week, last week's
// scores, the overall standings, the weekly winners and the season drawn
// as an inline SVG chart. No script, no outside files; UTF-8. The page is
// written piece by piece, section after section, so that the standings of
// a large pool are never held as one text.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bulletin/bull_config.h"
#include "bulletin/league_page.h"
#include "bulletin/season_chart.h"
#include "common/calendar.h"
#include "common/records.h"

namespace kz {

// What the page shows, every text in code page 437 as the pool keeps it.
struct PageData {
  BullConfig config;
  int64_t currentWeek = 0;
  std::string lastWeek;                  // WEEKLY.DAT's bytes ("" when missing)
  std::string overall;                   // KZ-ZUZU.DAT's bytes
  std::string weeklyWins;                // WEEKLY.WIN's bytes
  std::vector<ChartWeek> season;         // the scored weeks, for the chart
  DateTime made;                         // when the page was made
  std::optional<LeaguePageData> league;  // the pool's league, when it is in one
};

// The names of the chart's leaders: the first kChartPlayers of the
// standings' bytes, in stored order.
std::vector<std::string> ChartLeaders(std::string_view standings);

// Code page 437 text as HTML: every byte as the character a PC screen
// shows, and the characters that mean something to HTML escaped.
std::string HtmlText(std::string_view cp437);

// Appends HtmlText(cp437) to `out`.
void AppendHtml(std::string& out, std::string_view cp437);

// Writes the whole page to `out` a piece at a time.
void WriteStandingsPage(const PageData& data, const std::function<void(std::string_view)>& out);

}  // namespace kz
