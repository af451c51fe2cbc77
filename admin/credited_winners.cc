/*
 * Compares the winners a season's replay finds with the weeks won on file. Replay wins per name,
 * less those on file, leave a surplus, which is used up by blanking weeks from the first onward.
 */
#include "admin/credited_winners.h"

#include "common/files.h"
#include "common/period_winners.h"
#include "common/records.h"
#include "common/text.h"

namespace kz {

std::map<std::string, int64_t> RecordFigures(const std::optional<std::string>& bytes) {
  std::map<std::string, int64_t> figures;
  if (bytes)
    for (const Pair& p : ParsePairs(*bytes)) figures.try_emplace(p.name, ScoreValue(p.text));
  return figures;
}

std::map<std::string, int64_t> WeeksWonOnFile() {
  auto found = FindFile(kPeriodWinsFile);
  return RecordFigures(found ? std::optional<std::string>(ReadFile(*found)) : std::nullopt);
}

std::vector<std::vector<std::string>> CreditedOnFile(
    const std::vector<std::vector<std::string>>& winners,
    const std::map<std::string, int64_t>& winsOnFile) {
  // The wins the replay credits beyond those on file, by name.
  std::map<std::string, int64_t> missing;
  for (const auto& week : winners)
    for (const std::string& name : week) ++missing[name];
  // A count goes negative when the file holds more wins than the replay; the test for > 0 below
  // treats that as nothing missing.
  for (auto& [name, count] : missing) {
    auto onFile = winsOnFile.find(name);
    count -= onFile == winsOnFile.end() ? 0 : onFile->second;
  }
  std::vector<std::vector<std::string>> credited;
  for (const auto& week : winners) {
    bool uncredited = !week.empty();
    // A tied week is blanked only if all its winners are short. With weeks {ANN, BOB}, {BOB} and
    // only BOB 1 on file, each misses 1: week one is blanked, week two stays BOB's.
    for (const std::string& name : week) uncredited = uncredited && missing[name] > 0;
    if (uncredited)
      for (const std::string& name : week) --missing[name];
    credited.push_back(uncredited ? std::vector<std::string>{} : week);
  }
  return credited;
}

}  // namespace kz
