/*
 * Lays out the league's rows in fixed columns and works out the places shown in them. The headings
 * in the header file are spaced to match, so a changed width must be changed there too.
 */
#include "league/league_rows.h"

#include "common/score_rows.h"
#include "common/text.h"

namespace kz {

std::vector<int> LeaguePlaces(const std::vector<LeagueEntry>& standings) {
  std::vector<int> places;
  for (size_t i = 0; i < standings.size(); ++i) {
    bool tied = i > 0 && ScoreValue(standings[i].text) == ScoreValue(standings[i - 1].text);
    // Totals 50, 48, 48, 7 give places 1, 2, 2, 4.
    places.push_back(tied ? places.back() : static_cast<int>(i) + 1);
  }
  return places;
}

std::string LeagueStandingsRow(int place, const LeagueEntry& entry) {
  // Padded to 3 characters below: " 1.", "10.", or three blanks for place 0, which keeps the row's
  // width.
  std::string number = place > 0 ? std::to_string(place) + "." : "";
  return std::string(4, ' ') + std::string(number.size() < 3 ? 3 - number.size() : 0, ' ') +
         number + " " + Field(entry.name, 22) + "   " + Field(entry.address, 18) +
         Field("  " + entry.text, 6);
}

std::string LeagueWinsRow(const LeagueEntry& entry) {
  return std::string(8, ' ') + Field(entry.name, 22) + "   " + Field(entry.address, 18) +
         std::string(8, ' ') + Field(entry.text, 6);
}

}  // namespace kz
