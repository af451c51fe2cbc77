// kz-pool new-season: the season's files moved into a folder of their own,
// and the pool left as a new one.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "admin/pool_command.h"

namespace kz {

// The season's files in the pool directory, as they are named there:
// WEEK.NOW, the picks files, the standings, the weekly files, the update's
// work files, the backups and the log.
std::vector<std::string> SeasonFiles();

// The year the season is named after by default: that of the log's first
// block, else of `today`.
std::string SeasonYear(const DateTime& today);

// Moves SeasonFiles() into SEASON-NAME/ (NAME `given`, default SeasonYear)
// as one journalled change under the pool's lock, so that the next call starts a
// new pool. Refuses a NAME that is not one plain file name, a folder that
// exists already, a season not over (unless c.force) and a pool without
// season files. Returns 0.
int NewSeason(const PoolCommand& c, const std::optional<std::string>& given);

}  // namespace kz
