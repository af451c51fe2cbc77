// kz-pool rename and remove: a caller's records changed in every file of
// the season that holds players, so that the standings, the weekly files
// and the backups (which a later correction replays) agree.
#pragma once

#include <string>
#include <vector>

#include "admin/pool_command.h"

namespace kz {

// The season's files that hold players, as they are named in the pool
// directory: KZ-ZUZU.DAT, WEEKLY.DAT, WEEKLY.WIN, WEEKLY.WWW, the current
// week's picks file and every POOLk.BAK and WEEKk.BAK, those that exist.
std::vector<std::string> PlayerFiles(int currentWeek);

// Renames the records named `from` (exactly, case included) to `to` in
// every player file, as one journalled change under the pool's lock.
// Refuses an unknown `from`, a `to` that is empty, holds a double quote or
// a control character, and a `to` already in any of the files (naming the
// records to merge). Returns 0.
int RenamePlayer(const PoolCommand& c, const std::string& from, const std::string& to);

// Removes the records named `name` (exactly) from every player file, as one
// journalled change under the pool's lock; refuses an unknown name.
// Returns 0.
int RemovePlayer(const PoolCommand& c, const std::string& name);

}  // namespace kz
