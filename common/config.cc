/*
 * Turns the lines of a configuration file into a Config, or hands back just the first lines
 * untreated. File reads check the line count before any line is used, so a short file fails with
 * an error giving its path and both counts. ParseDoorConfig picks lines by position and gives each
 * its own trimming and upper-casing.
 */
#include "common/config.h"

#include "common/errors.h"
#include "common/files.h"
#include "common/text.h"
#include "common/week_files.h"

namespace kz {

namespace {
// Throws RunTimeError 62, naming the file, when it has fewer than `count` lines.
void NeedLines(std::string_view path, const std::vector<std::string>& lines, size_t count) {
  if (lines.size() < count)
    throw RunTimeError(kReadPastEnd, std::string(path) + " has" +
                                         NumberText(static_cast<int64_t>(lines.size())) +
                                         " lines; a configuration needs " + std::to_string(count));
}

std::vector<std::string> ReadAtLeast(std::string_view path, size_t count) {
  auto lines = ReadLines(path);
  NeedLines(path, lines, count);
  return lines;
}
}  // namespace

std::vector<std::string> ReadConfigLines(std::string_view path, size_t count) {
  auto lines = ReadAtLeast(path, count);
  // Only ever shortens: ReadAtLeast has thrown on fewer lines, which resize would otherwise pad
  // with empty ones.
  lines.resize(count);
  return lines;
}

bool IsFossilSetting(std::string_view line) { return RightTrim(Upper(line)) == "FOSSIL"; }

std::string MenuComment(std::string_view line) {
  std::string c = RightTrim(Upper(line));
  return c == "COMMENT" ? "" : c;
}

int WeekOf(const ConfigWeek& w) { return WeekValue(w.words); }

ConfigWeek ReadConfigWeek(std::string_view line) {
  std::string words = Trim(line);
  return {NumericValue(words), words};
}

Trust ReadTrust(std::string_view line) {
  std::string word = Trim(Upper(line));
  if (word == kTrustEveryone) return {Trusted::kEveryone, ""};
  return {Trusted::kOneName, word};
}

Config ParseDoorConfig(const std::vector<std::string>& lines) {
  Config c;
  c.portSetting = lines.at(0);
  c.fossil = IsFossilSetting(c.portSetting);
  c.dropFilePath = Trim(lines.at(1));
  c.sysopName = Trim(Upper(lines.at(2)));
  c.bbsName = Trim(Upper(lines.at(3)));
  c.asciiBulletinPath = Trim(lines.at(4));
  c.ansiBulletinPath = Trim(lines.at(5));
  c.startWeek = ReadConfigWeek(lines.at(6));
  c.totalWeeks = ReadConfigWeek(lines.at(7));
  c.trust = ReadTrust(lines.at(8));
  c.openDayName = RightTrim(Upper(lines.at(9)));
  c.lockDayName = RightTrim(Upper(lines.at(10)));
  c.computerPlays = RightTrim(Upper(lines.at(11))) == "YES";
  c.menuComment = MenuComment(lines.at(12));
  // at(12) above has thrown on a shorter vector, so begin() + 13 never passes end(); exactly 13
  // lines give an empty list.
  c.lockedOutNames.assign(lines.begin() + 13, lines.end());
  return c;
}

Config DoorConfigFromLines(std::string_view path, const std::vector<std::string>& lines) {
  // Checked before parsing so that a short file gives a RunTimeError with its path, not the
  // std::out_of_range of at().
  NeedLines(path, lines, 13);
  return ParseDoorConfig(lines);
}

Config ReadDoorConfig(std::string_view path) { return DoorConfigFromLines(path, ReadLines(path)); }

}  // namespace kz
