/*
 * Goes through LEAGUE.OUT once, sorts its files by peer into those to list and those to drop, then
 * brings each peer's flow file up to date through AttachFiles. The sequence recorded in
 * LeagueState decides which file is current. A superseded file is deleted only after its line has
 * left the flow file, so the mailer is not pointed at a missing file.
 */
#include "league/attach.h"

#include <dirent.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "league/bso.h"
#include "league/league_pool.h"
#include "league/standings_file.h"
#include "league/week_file.h"

namespace kz {

namespace {

// What a peer's flow file is to list and to lose.
struct PeerFiles {
  // AttachFiles compares paths as plain text, so a path must be spelled the same in each run to be
  // found again.
  std::vector<std::string> attach;
  std::vector<std::string> drop;
};

// Sorts one LEAGUE.OUT file to its peer, current or superseded; a name
// kz-league did not make is left alone.
void Sort(const std::string& name, const LeagueConfig& config, const LeagueState& state,
          std::map<FtnAddress, PeerFiles>& peers) {
  FtnAddress a;
  int week = 0;
  unsigned long long seq = 0;
  int end = 0;
  // `end` stays 0 unless the whole pattern matched. Since sscanf also takes looser spellings, such
  // as a plus sign before a number, the name is rebuilt and compared too.
  if (!config.IsHub() &&
      sscanf(name.c_str(), "kzl-%d.%d.%d.%d-w%d-s%llu.lwk%n", &a.zone, &a.net, &a.node, &a.point,
             &week, &seq, &end) == 6 &&
      static_cast<size_t>(end) == name.size() && name == WeekFileName(a, week, seq) &&
      a == config.address) {
    auto sent = state.weeks.find(week);
    // With sequence 7 recorded for a week, its s7 file is attached and its s6 file dropped; a week
    // with no record is dropped too.
    bool current = sent != state.weeks.end() && sent->second.sequence == seq;
    auto& files = peers[config.hub];
    (current ? files.attach : files.drop).push_back(OutPath(name));
  } else if (config.IsHub() &&
             sscanf(name.c_str(), "kzl-to-%d.%d.%d.%d-s%llu.lst%n", &a.zone, &a.net, &a.node,
                    &a.point, &seq, &end) == 5 &&
             static_cast<size_t>(end) == name.size() && name == StandingsFileName(a, seq)) {
    auto sent = state.sent.find(a);
    // Standings for a member without a key are dropped even when the sequence is right.
    bool current = sent != state.sent.end() && sent->second.sequence == seq && config.KeyFor(a);
    auto& files = peers[a];
    (current ? files.attach : files.drop).push_back(OutPath(name));
  }
}

}  // namespace

int AttachOutFiles(const LeagueConfig& config, const LeagueState& state, std::ostream& out) {
  std::map<FtnAddress, PeerFiles> peers;
  if (DIR* dir = opendir(kOutFolder)) {
    while (dirent* e = readdir(dir)) Sort(e->d_name, config, state, peers);
    closedir(dir);
  }
  int busy = 0;
  for (const auto& [peer, files] : peers) {
    FlowFiles flow = FlowFilesFor(config.outbound, config.address.zone, peer);
    // A LeagueError from here ends the whole run, and the peers after this one wait for the next.
    if (AttachFiles(flow, files.attach, files.drop) == AttachResult::kBusy) {
      out << AddressText(peer) << " is busy (" << flow.busy
          << "): its files wait for the next run\n";
      ++busy;
      continue;
    }
    for (const auto& path : files.drop) unlink(path.c_str());
  }
  return busy;
}

}  // namespace kz
