/*
 * Turns the league state into lines of CR LF text and back, one line for each number or map entry,
 * led by a word that says which field it belongs to. The parser accepts the forms the writer
 * makes, so a change to a line's form must be made in both. Reading from disk only finds the file
 * and hands its bytes to the parser.
 */
#include "league/league_state.h"

#include <sstream>

#include "common/errors.h"
#include "common/files.h"
#include "league/league_config.h"
#include "league/signed_text.h"

namespace kz {

std::string LeagueStateText(const LeagueState& s) {
  std::string t = "sequence " + std::to_string(s.sequence) + "\r\n";
  for (const auto& [week, f] : s.weeks)
    t +=
        "week " + std::to_string(week) + " " + std::to_string(f.sequence) + " " + f.digest + "\r\n";
  t += "standings " + std::to_string(s.standingsTaken) + "\r\n";
  for (const auto& [week, seq] : s.confirmed)
    t += "confirmed " + std::to_string(week) + " " + std::to_string(seq) + "\r\n";
  for (const auto& [to, f] : s.sent)
    t += "sent " + AddressText(to) + " " + std::to_string(f.sequence) + " " + f.digest + "\r\n";
  return t;
}

LeagueState ParseLeagueState(std::string_view bytes) {
  LeagueState s;
  auto lines = SplitLines(bytes);
  for (size_t i = 0; i < lines.size(); ++i) {
    std::istringstream in(lines[i]);
    // No line uses more than four words, so a fifth in `extra` refuses it. Words a line lacks stay
    // empty, and each case tests for that: `week 3 7 ab12` needs `c`, while `confirmed 3 7` must
    // leave it empty.
    std::string word, a, b, c, extra;
    in >> word >> a >> b >> c >> extra;
    auto number = [](const std::string& t) { return WholeNumber(t, UINT64_MAX); };
    bool ok = extra.empty();
    if (ok && word == "sequence" && b.empty() && number(a)) {
      s.sequence = *number(a);
    } else if (ok && word == "standings" && b.empty() && number(a)) {
      s.standingsTaken = *number(a);
    } else if (ok && word == "week" && number(a) && number(b) && !c.empty()) {
      s.weeks[static_cast<int>(*number(a))] = {*number(b), c};
    } else if (ok && word == "confirmed" && c.empty() && number(a) && number(b)) {
      s.confirmed[static_cast<int>(*number(a))] = *number(b);
    } else if (ok && word == "sent" && ParseFtnAddress(a) && number(b) && !c.empty()) {
      s.sent[*ParseFtnAddress(a)] = {*number(b), c};
    } else if (!lines[i].empty()) {
      // Only an empty line is passed over.
      throw LeagueError(std::string(kLeagueStateFile) + " line " + std::to_string(i + 1) +
                        ": does not read (kz-league keeps this file; restore it from a backup)");
    }
  }
  return s;
}

LeagueState ReadLeagueState() {
  try {
    auto path = FindFile(kLeagueStateFile);
    // A pool without the file starts from zero sequences and empty maps.
    if (!path) return {};
    return ParseLeagueState(ReadFile(*path));
  } catch (const RunTimeError& e) {
    throw LeagueError(e.what());
  }
}

}  // namespace kz
