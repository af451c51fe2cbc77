// The ASCII bulletin: its 22 lines built from the configuration, the week
// and the pool's lists, and the reading of those lists.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "bulletin/bull_config.h"
#include "common/records.h"

namespace kz {

// The lists a bulletin shows, as read from the pool's files.
struct BulletinLists {
  std::vector<Pair> lastWeek;   // WEEKLY.DAT: name, correct picks of last week
  std::vector<Pair> overall;    // KZ-ZUZU.DAT: name, total correct picks
  std::vector<Pair> topWeekly;  // WEEKLY.WIN: name, weeks won
};

// Reads the three lists from the current directory; a missing file or an
// unreadable record ends its list there, never an error.
BulletinLists LoadBulletinLists();

// The bulletin's title: "THE DE DUVI", then "   ----   " and the menu
// comment when there is one.
std::string TitleText(std::string_view menuComment);

// `text` after (80 - length) div 2 blanks; 80 characters or more unchanged.
std::string CentredLine(std::string_view text);

// The five standings rows, 72 characters each: last week's entries beside
// the overall ones, short lists filled with blank entries.
std::vector<std::string> StandingsRows(const std::vector<Pair>& lastWeek,
                                       const std::vector<Pair>& overall);

// The four top weekly rows, 59 characters each; rows past the list blank.
std::vector<std::string> TopWeeklyRows(const std::vector<Pair>& topWeekly);

// The 22 lines of the ASCII bulletin, without line ends.
std::vector<std::string> AsciiBulletinLines(const BullConfig& config, int64_t currentWeek,
                                            const BulletinLists& lists);

}  // namespace kz
