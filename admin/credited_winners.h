// Which callers WEEKLY.WIN credits with each week, beside the replay's
// winners: after a remove, the week its caller won alone is credited to
// nobody until a correction scores the season again.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace kz {

// Name to figure of a two-item list's bytes (none: empty), the first
// record of each name counting, as the door's readers find a name.
std::map<std::string, int64_t> RecordFigures(const std::optional<std::string>& bytes);

// WEEKLY.WIN of the pool directory as RecordFigures (empty when missing).
std::map<std::string, int64_t> WeeksWonOnFile();

// Each week's winners as the weeks won on file (`winsOnFile`, name to
// weeks won) credit them, from `winners`, each week's winners as the
// season's replay finds them in week order: a week whose every winner has
// more weeks won in the replay than on file is credited to nobody (the
// difference taken from the earliest such weeks); any other week to its
// winners.
std::vector<std::vector<std::string>> CreditedOnFile(
    const std::vector<std::vector<std::string>>& winners,
    const std::map<std::string, int64_t>& winsOnFile);

}  // namespace kz
