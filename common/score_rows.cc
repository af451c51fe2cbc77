/*
 * Builds fixed-width text rows by cutting or padding each column, so that short or empty entries
 * keep the columns aligned.
 */
#include "common/score_rows.h"

namespace kz {

std::string Field(const std::string& text, size_t width) {
  std::string s = text.substr(0, width);
  s.resize(width, ' ');
  return s;
}

std::string StandingsRow(const Pair& lastWeek, const Pair& overall) {
  // The leading blanks count towards the 6 columns: \" 12\" after three blanks just fills them.
  return std::string(4, ' ') + Field(lastWeek.name, 22) + Field("   " + lastWeek.text, 6) +
         std::string(12, ' ') + Field(overall.name, 22) + Field("  " + overall.text, 6);
}

std::string PeriodWinsRow(const Pair& entry) {
  return std::string(20, ' ') + Field(entry.name, 25) + std::string(8, ' ') + Field(entry.text, 6);
}

}  // namespace kz
