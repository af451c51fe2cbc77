/*
 * Takes league files from the inbound into the pool: members' weeks on the hub, the hub's
 * standings on a board. An import loop goes through the files lowest sequence first and hands each
 * to a checking function, whose LeagueError makes the file refused while the loop goes on. Weeks
 * gather in a pending map and are written in batches; a standings file is written at once,
 * together with the league state. A file taken in leaves the inbound after its contents are
 * written, so a stop in between leaves it to be read again and found already held.
 */
#include "league/import.h"

#include <cstdio>
#include <map>
#include <vector>

#include "common/pool_writes.h"
#include "league/inbound.h"
#include "league/league_files.h"
#include "league/league_pool.h"
#include "league/standings_file.h"
#include "league/week_file.h"

namespace kz {

namespace {

// What became of one inbound file.
enum class Taken { kNew, kSeen };

// The week files taken in but not yet written, by their name in the store.
using Pending = std::map<std::string, std::string>;

// Throws LeagueError for the caller to refuse the file; `pending` changes only after every check
// has passed.
Taken TakeWeek(const LeagueConfig& config, const std::string& bytes, Pending& pending,
               std::ostream& out) {
  // The address is only a claim so far. It picks the key, and ReadWeekFile then checks the bytes
  // with that key.
  auto board = ClaimedBoard(bytes);
  if (!board) throw LeagueError("damaged: not a league week file");
  auto key = config.KeyFor(*board);
  if (!key) throw LeagueError("from " + AddressText(*board) + ", not a member of the league");
  WeekFile f = ReadWeekFile(bytes, *key);
  if (f.league != config.league)
    throw LeagueError("of the league \"" + f.league + "\", not \"" + config.league + "\"");
  auto schedule = ScheduleDigest(f.week);
  if (!schedule) throw LeagueError("week " + std::to_string(f.week) + " has no games in NFL.TXT");
  if (f.schedule != *schedule)
    throw LeagueError("its games of week " + std::to_string(f.week) +
                      " differ from the hub's NFL.TXT");
  std::string name = StoredWeekName(f.board, f.week);
  auto waiting = pending.find(name);
  // A copy waiting in this batch counts as the held one, ahead of the store's. When 6 and 7 of one
  // week come in the same run, 7 is compared with the waiting 6 and not with an older file on
  // disk.
  if (auto held = waiting != pending.end() ? waiting->second : ReadPoolFileIfAny(name)) {
    uint64_t heldSequence = ReadStoredWeekFile(*held).sequence;
    // Must come before the sequence test: a repeat has an equal sequence and would be refused
    // there.
    if (*held == bytes) return Taken::kSeen;
    if (f.sequence <= heldSequence)
      throw LeagueError("sequence " + std::to_string(f.sequence) + " of week " +
                        std::to_string(f.week) + " is not newer than the " +
                        std::to_string(heldSequence) + " held");
  }
  pending[name] = bytes;
  out << "took in week " << f.week << " of " << AddressText(f.board) << " (sequence " << f.sequence
      << ", " << f.players.size() << " players)\n";
  return Taken::kNew;
}

Taken TakeStandings(const LeagueConfig& config, LeagueState& state, const std::string& bytes,
                    std::ostream& out) {
  StandingsFile f = ReadStandingsFile(bytes, config.key);
  if (f.league != config.league)
    throw LeagueError("of the league \"" + f.league + "\", not \"" + config.league + "\"");
  if (f.hub != config.hub) throw LeagueError("from " + AddressText(f.hub) + ", not the hub");
  if (f.to != config.address) throw LeagueError("for " + AddressText(f.to) + ", not this board");
  // The sequence alone decides: with 3 taken in, another 3 is seen already, 2 is refused and 4
  // goes on.
  if (f.sequence == state.standingsTaken) return Taken::kSeen;
  if (f.sequence <= state.standingsTaken)
    throw LeagueError("sequence " + std::to_string(f.sequence) + " is not newer than the " +
                      std::to_string(state.standingsTaken) + " taken in");
  // The new state is made on a copy and written in one step with the three league files, so the
  // sequence noted and the standings on disk change together. The caller's `state` follows once
  // the write has returned; if it throws, `state` is as before.
  LeagueState next = state;
  next.standingsTaken = f.sequence;
  next.confirmed = f.confirmed;
  ApplyPoolWrites({{PoolWrite::kReplace, kLeagueStandingsFile, LeagueRecordsText(f.standings)},
                   {PoolWrite::kReplace, kLeagueWinsFile, LeagueRecordsText(f.wins)},
                   {PoolWrite::kReplace, kLeagueWeekFile, LeagueWeekText(f.latest)},
                   {PoolWrite::kReplace, kLeagueStateFile, LeagueStateText(next)}});
  state = next;
  out << "took in the league's standings (sequence " << f.sequence << ", " << f.standings.size()
      << " players)\n";
  return Taken::kNew;
}

}  // namespace

// The point is written even when 0: week 1 of 2:5020/200 is 2.5020.200.0-w1.lwk in the folder.
std::string StoredWeekName(const FtnAddress& b, int week) {
  return std::string(kStoreFolder) + "/" + std::to_string(b.zone) + "." + std::to_string(b.net) +
         "." + std::to_string(b.node) + "." + std::to_string(b.point) + "-w" +
         std::to_string(week) + ".lwk";
}

// sscanf counts five numbers even when ".lwk" does not follow; `end` then stays 0 and the length
// test refuses the name. The same test refuses text after ".lwk".
std::optional<std::pair<FtnAddress, int>> StoredWeekOf(const std::string& name) {
  FtnAddress a;
  int week = 0;
  int end = 0;
  if (sscanf(name.c_str(), "%d.%d.%d.%d-w%d.lwk%n", &a.zone, &a.net, &a.node, &a.point, &week,
             &end) != 5 ||
      static_cast<size_t>(end) != name.size())
    return std::nullopt;
  // Writing the name anew refuses other spellings of the same numbers that %d accepts, such as
  // "02.5020.200.0-w1.lwk". The 1 added skips the slash.
  if (name != StoredWeekName(a, week).substr(std::string(kStoreFolder).size() + 1))
    return std::nullopt;
  return std::make_pair(a, week);
}

int ImportWeeks(const LeagueConfig& config, const DateTime& now, std::ostream& out) {
  int taken = 0;
  // The files taken in are written together, a batch at a time: one
  // journalled step (and one flush) for many, and never more than a batch
  // held in memory.
  constexpr size_t kBatchBytes = size_t{32} << 20;
  Pending pending;
  size_t pendingBytes = 0;
  std::vector<InboundFile> done;
  // Writes first and removes after; the other way round a failed write would lose the weeks. With
  // nothing pending it still runs through `done`, for files that were already held.
  auto commit = [&] {
    if (!pending.empty()) {
      EnsurePoolFolder(kStoreFolder);
      std::vector<PoolWrite> writes;
      for (auto& [name, bytes] : pending) writes.push_back({PoolWrite::kReplace, name, bytes});
      ApplyPoolWrites(std::move(writes));
    }
    for (const InboundFile& file : done) RemoveInbound(file);
    pending.clear();
    pendingBytes = 0;
    done.clear();
  };
  for (const InboundFile& file : ListInbound(config.inbound, InboundKind::kWeek)) {
    try {
      std::string bytes = ReadInbound(file);
      if (TakeWeek(config, bytes, pending, out) == Taken::kNew) {
        ++taken;
        // A week that replaces a waiting one is added without taking the old one off, so the count
        // may exceed what `pending` holds and the batch is then written sooner.
        pendingBytes += bytes.size();
      } else {
        out << "already held: " << file.path << "\n";
      }
    } catch (const LeagueError& e) {
      RefuseInbound(file, e.what(), now, out);
      continue;
    }
    // Files already held wait for the commit too, since the copy they match may itself be still
    // pending.
    done.push_back(file);
    if (pendingBytes >= kBatchBytes) commit();
  }
  commit();
  return taken;
}

// Each newer file replaces the whole standings and counts: with 3 held, 4 and 5 arriving together
// give 2, and 5 is what stays.
int ImportStandings(const LeagueConfig& config, LeagueState& state, const DateTime& now,
                    std::ostream& out) {
  int taken = 0;
  for (const InboundFile& file : ListInbound(config.inbound, InboundKind::kStandings)) {
    try {
      if (TakeStandings(config, state, ReadInbound(file), out) == Taken::kNew) ++taken;
      else out << "already held: " << file.path << "\n";
    } catch (const LeagueError& e) {
      RefuseInbound(file, e.what(), now, out);
      continue;
    }
    // Outside the try, so that a file taken in but not removable ends the import with its error
    // instead of being refused.
    RemoveInbound(file);
  }
  return taken;
}

}  // namespace kz
