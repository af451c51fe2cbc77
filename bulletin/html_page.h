// The standings as one self-contained web page: the week, last week's
// scores, the overall standings, the weekly winners and the season drawn
// as an inline SVG chart. No script, no outside files; UTF-8.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bulletin/bull_config.h"
#include "bulletin/league_page.h"
#include "common/calendar.h"
#include "common/records.h"
#include "common/season_replay.h"

namespace kz {

// The chart shows the running totals of this many leaders at most.
inline constexpr size_t kChartPlayers = 10;

// What the page shows, every text in code page 437 as the pool keeps it.
struct PageData {
  BullConfig config;
  int64_t currentWeek = 0;
  std::vector<Pair> lastWeek;            // WEEKLY.DAT, in stored order
  std::vector<Pair> overall;             // KZ-ZUZU.DAT, in stored order
  std::vector<Pair> weeklyWins;          // WEEKLY.WIN, in stored order
  std::vector<ReplayWeek> season;        // the scored weeks, replayed
  DateTime made;                         // when the page was made
  std::optional<LeaguePageData> league;  // the pool's league, when it is in one
};

// Code page 437 text as HTML: every byte as the character a PC screen
// shows, and the characters that mean something to HTML escaped.
std::string HtmlText(std::string_view cp437);

// The whole page.
std::string StandingsPage(const PageData& data);

}  // namespace kz
