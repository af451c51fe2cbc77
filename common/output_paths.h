// What a program's output (a bulletin, the web page, anything later) must
// never be written over: the pool's own files, the configuration, and
// another output of the same run.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kz {

// True when `name` (a file name without its folder) is one the pool keeps
// in its directory, in any letter case: WEEK.NOW, the picks and backups,
// the standings and weekly files, the log, the schedule, the screens and
// instructions, the error log, the lock, the journal and its undo files.
bool IsPoolFileName(std::string_view name);

// Why the output `path` may not be written, or "" when it may: after links
// are followed (a relative path taken from the pool directory, the current
// one) it names a pool file of that directory, the configuration file
// `configPath`, or the same file as one of `otherOutputs`; names are
// compared in any letter case, as the pool finds its files, and files that
// exist also by their identity (a hard link is the same file).
// `ownPoolFile`, when given, is the one pool file this output is meant to
// replace (kz-sched's NFL.TXT): that name is no clash.
std::string OutputPathClash(const std::string& path, const std::string& configPath,
                            const std::vector<std::string>& otherOutputs,
                            std::string_view ownPoolFile = "");

}  // namespace kz
