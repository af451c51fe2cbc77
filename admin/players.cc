/*
 * Edits players by name across the season's record files. PlayerFiles lists the files, Records
 * parses one, and ChangeRecords runs a command's edit over each and writes the altered ones
 * together. Both commands take the pool's lock first and read the current week under it, since
 * that week decides which picks file is in the list. Renaming makes an extra pass before it
 * writes, to look for the new name in every file.
 */
#include "admin/players.h"

#include <dirent.h>

#include <algorithm>
#include <functional>

#include "common/files.h"
#include "common/period_winners.h"
#include "common/pool_lock.h"
#include "common/pool_writes.h"
#include "common/records.h"
#include "common/score_week.h"
#include "common/text.h"
#include "common/week_files.h"

namespace kz {

namespace {

// A player file's records, or a refusal naming the file.
std::vector<Pair> Records(const std::string& file) {
  try {
    return ReadPairs(file);
  } catch (const std::exception& e) {
    // The promise in this message holds because ChangeRecords reads all its files before it writes
    // one.
    throw Refusal(file + " cannot be read as records (" + e.what() + "); nothing was changed");
  }
}

// Applies `change` to every record of every player file; the files it
// changes are rewritten in one journalled step. Returns their names.
std::vector<std::string> ChangeRecords(int currentWeek,
                                       const std::function<bool(std::vector<Pair>&)>& change) {
  // Gather first, write afterwards: an unreadable file late in the list throws while the earlier
  // ones are still untouched.
  std::vector<PoolWrite> writes;
  for (const std::string& file : PlayerFiles(currentWeek)) {
    std::vector<Pair> pairs = Records(file);
    if (change(pairs)) writes.push_back({PoolWrite::kReplace, file, PairsText(pairs)});
  }
  // When no file changed nothing is written, and the empty list returned tells RemovePlayer that
  // the name is unknown.
  if (!writes.empty()) ApplyPoolWrites(writes);
  std::vector<std::string> names;
  for (const PoolWrite& w : writes) names.push_back(w.name);
  return names;
}

std::string Joined(const std::vector<std::string>& names) {
  std::string s;
  for (const std::string& n : names) s += (s.empty() ? "" : ", ") + n;
  return s;
}

}  // namespace

std::vector<std::string> PlayerFiles(int currentWeek) {
  std::vector<std::string> files;
  for (const char* name : {kStandingsFile, kWeeklyFile, kPeriodWinsFile, kPeriodCopyFile})
    if (auto found = FindFile(name)) files.push_back(*found);
  if (auto found = FindFile(PicksFileName(currentWeek))) files.push_back(*found);
  std::vector<std::string> backups;
  if (DIR* d = opendir(".")) {
    while (dirent* e = readdir(d)) {
      std::string name = e->d_name;
      if (IsWeekFileName(name, "POOL", ".BAK") || IsWeekFileName(name, "WEEK", ".BAK"))
        backups.push_back(name);
    }
    closedir(d);
  }
  // readdir gives no fixed order; sorting keeps the file lists in messages the same from run to
  // run. The order is by text, so POOL10.BAK would come before POOL2.BAK.
  std::sort(backups.begin(), backups.end());
  files.insert(files.end(), backups.begin(), backups.end());
  return files;
}

int RenamePlayer(const PoolCommand& c, const std::string& from, const std::string& to) {
  if (to.empty()) throw Refusal("the new name is empty");
  if (to.find('"') != std::string::npos)
    throw Refusal("the new name holds a double quote, which the pool's records cannot hold");
  if (std::any_of(to.begin(), to.end(), [](unsigned char ch) { return ch < 32 || ch == 127; }))
    throw Refusal("the new name holds a control character");
  // Without this check a player would be reported as clashing with itself.
  if (from == to) throw Refusal("the old and the new name are the same");
  PoolLock lock(c.lockWaitSeconds);
  const int current = ReadSeasonWeeks(c).current;
  // Both lists are filled from all the files before anything is decided, so one refusal can name
  // every file with a clash.
  std::vector<std::string> holding, clashes;
  for (const std::string& file : PlayerFiles(current)) {
    std::vector<Pair> pairs = Records(file);
    auto named = [&](const std::string& name) {
      return std::find_if(pairs.begin(), pairs.end(),
                          [&](const Pair& p) { return p.name == name; });
    };
    // The match is exact, so renaming "Bob" to "BOB" is no clash unless some file already has a
    // "BOB".
    if (auto clash = named(to); clash != pairs.end())
      clashes.push_back(file + " (\"" + clash->name + "\",\"" + clash->text + "\")");
    if (named(from) != pairs.end()) holding.push_back(file);
  }
  if (holding.empty())
    throw Refusal("no player named \"" + from + "\" (names match exactly, case included)");
  if (!clashes.empty())
    throw Refusal("\"" + to + "\" plays in this season already: " + Joined(clashes) +
                  "; merge those records with \"" + from + "\"'s by hand, or choose another name");
  auto changed = ChangeRecords(current, [&](std::vector<Pair>& pairs) {
    bool any = false;
    // The loop does not stop at the first match, so repeated records of one name are all renamed.
    for (Pair& p : pairs)
      if (p.name == from) p.name = to, any = true;
    return any;
  });
  c.out << "Renamed \"" << from << "\" to \"" << to << "\" in " << Joined(changed) << "\n";
  return 0;
}

int RemovePlayer(const PoolCommand& c, const std::string& name) {
  PoolLock lock(c.lockWaitSeconds);
  const int current = ReadSeasonWeeks(c).current;
  // The edit doubles as the search: an unchanged size means nobody matched in that file.
  auto changed = ChangeRecords(current, [&](std::vector<Pair>& pairs) {
    size_t before = pairs.size();
    std::erase_if(pairs, [&](const Pair& p) { return p.name == name; });
    return pairs.size() != before;
  });
  if (changed.empty())
    throw Refusal("no player named \"" + name + "\" (names match exactly, case included)");
  c.out << "Removed \"" << name << "\" from " << Joined(changed) << "\n";
  return 0;
}

}  // namespace kz
