// The mailer's outbound as BinkleyTerm-style outbound (BSO) lays it out: a
// folder per zone, a flow file per node listing the files to send it, and
// the busy flag that keeps two programs from working on one node at once.
#pragma once

#include <string>
#include <vector>

#include "league/ftn_address.h"

namespace kz {

// Where the outbound keeps one peer's files.
struct FlowFiles {
  std::string folder;  // the zone's folder, or the node's .pnt folder for a point
  std::string flow;    // NNNNnnnn.flo (0000PPPP.flo for a point): the files to send
  std::string busy;    // NNNNnnnn.bsy (0000PPPP.bsy): the busy flag
};

// The flow and busy files for `peer`, in `outbound` (the folder of
// `ownZone`) or its sibling `outbound.ZZZ` for another zone (three hex
// digits), inside NNNNnnnn.pnt/ for a point; net, node and point in four
// lower-case hex digits each.
FlowFiles FlowFilesFor(const std::string& outbound, int ownZone, const FtnAddress& peer);

// What came of an attach.
enum class AttachResult { kDone, kBusy };

// Under the busy flag, taken by this program as the mailer takes it (and
// left at once as kBusy when the mailer or another program holds it; a
// flag whose one line is the pid of a program gone is taken over):
// adds a "^PATH" line (send, then delete) for each of `attach` the flow
// file does not list yet, and takes out the lines of `drop`. The zone's or
// point's folder is made when missing; a flow file left with no line goes.
// Throws LeagueError when the outbound cannot be written.
AttachResult AttachFiles(const FlowFiles& files, const std::vector<std::string>& attach,
                         const std::vector<std::string>& drop);

}  // namespace kz
