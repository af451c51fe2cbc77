/*
 * Turns what the sysop typed into a string of 0, 1 and 2, one character per game. ParseResults
 * sends digits to FromDigits and the name of an existing file to FromTeamFile; both return the
 * same form, so callers need not know which was given. GameTeams splits the game lines that the
 * names are compared with.
 */
#include "admin/results_arg.h"

#include "admin/pool_command.h"
#include "common/errors.h"
#include "common/files.h"
#include "common/text.h"

namespace kz {

namespace {

std::string Games(size_t n) { return std::to_string(n) + (n == 1 ? " game" : " games"); }

std::string FromDigits(const std::string& given, const std::vector<std::string>& gameLines) {
  if (given.size() != gameLines.size())
    throw Refusal("the week has " + Games(gameLines.size()) + ", the results give " +
                  std::to_string(given.size()));
  // The digits 3 to 9 pass the test in ParseResults and are refused here, with their place counted
  // from 1.
  for (size_t i = 0; i < given.size(); ++i)
    if (given[i] != '0' && given[i] != '1' && given[i] != '2')
      throw Refusal("result " + std::to_string(i + 1) + " is " + given.substr(i, 1) +
                    ": each result is 1 (visitor), 2 (home) or 0 (tie)");
  return given;
}

std::string FromTeamFile(const std::string& path, const std::vector<std::string>& gameLines) {
  std::vector<std::string> lines;
  try {
    lines = ReadLines(path);
  } catch (const RunTimeError& e) {
    throw Refusal("cannot read the results file " + path + ": " + e.what());
  }
  while (!lines.empty() && Trim(lines.back()).empty()) lines.pop_back();
  // Blank lines at the end are gone by now; one between names still counts, which keeps line i
  // tied to game i.
  if (lines.size() != gameLines.size())
    throw Refusal(path + " has " + std::to_string(lines.size()) + " lines; the week has " +
                  Games(gameLines.size()));
  std::string results;
  for (size_t i = 0; i < lines.size(); ++i) {
    std::string name = Trim(lines[i]);
    auto [visitor, home] = GameTeams(gameLines[i]);
    if (EqualNoCase(name, visitor)) results += '1';
    else if (EqualNoCase(name, home)) results += '2';
    else if (EqualNoCase(name, "tie")) results += '0';
    else
      throw Refusal(path + " line " + std::to_string(i + 1) + ": \"" + name + "\" is neither " +
                    visitor + " nor " + home + " (nor tie)");
  }
  return results;
}

}  // namespace

std::pair<std::string, std::string> GameTeams(const std::string& gameLine) {
  std::string teams = gameLine.size() > 15 ? gameLine.substr(15) : gameLine;
  // The spaces around "at" keep a name like "Seattle" whole, and at + 4 steps over all four
  // characters.
  size_t at = teams.find(" at ");
  if (at == std::string::npos) return {Trim(teams), ""};
  return {Trim(teams.substr(0, at)), Trim(teams.substr(at + 4))};
}

std::string ParseResults(const std::string& given, const std::vector<std::string>& gameLines) {
  // Digits are tested first, so a file named 1201 would be taken as results and not opened.
  if (given.find_first_not_of("0123456789") == std::string::npos)
    return FromDigits(given, gameLines);
  if (FileExists(given)) return FromTeamFile(given, gameLines);
  throw Refusal("results are one 1, 2 or 0 per game (like 1201) or a file of team names; " + given +
                " is neither");
}

}  // namespace kz
