/*
 * Finds the league's files in the folder the mailer receives into, reads them, and afterwards
 * removes them or moves them aside into the pool. Files are picked by name and type, and the
 * sequence in the name serves only to order them; the contents are for the caller to check.
 * Listing, reading and removing report failure as LeagueError, while refusing a file puts a failed
 * move into the note it logs.
 */
#include "league/inbound.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "common/errors.h"
#include "common/files.h"
#include "common/text.h"
#include "league/league_config.h"
#include "league/league_pool.h"
#include "league/signed_text.h"

namespace kz {

namespace {

// More than 8 characters means "KZL-", the suffix and at least one between them; it also keeps the
// subtraction below from going under zero.
bool HasKindName(const std::string& name, InboundKind kind) {
  std::string n = Upper(name);
  std::string suffix = kind == InboundKind::kWeek ? ".LWK" : ".LST";
  return n.size() > 8 && n.compare(0, 4, "KZL-") == 0 &&
         n.compare(n.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// The digits after the name's last "-s", 0 when there are none.
uint64_t NameSequence(const std::string& name) {
  // kzl-2.5020.200.0-w1-s5.lwk gives 5: from after the last "-s" to the next dot. What is not a
  // whole number gives 0 and so sorts first.
  size_t s = Upper(name).rfind("-S");
  if (s == std::string::npos) return 0;
  size_t dot = name.find('.', s);
  auto n =
      WholeNumber(name.substr(s + 2, dot == std::string::npos ? dot : dot - s - 2), UINT64_MAX);
  return n ? *n : 0;
}

// Copies then removes, for an inbound on another file system.
bool CopyAcross(const std::string& from, const std::string& to) {
  // The original goes only after the copy is written, so a failure at either step leaves it in the
  // inbound.
  try {
    std::string bytes = ReadFile(from);
    WriteFileAtomic(to, bytes);
  } catch (const RunTimeError&) {
    return false;
  }
  return unlink(from.c_str()) == 0;
}

}  // namespace

std::vector<InboundFile> ListInbound(const std::string& inbound, InboundKind kind) {
  DIR* dir = opendir(inbound.c_str());
  if (!dir) throw LeagueError("cannot read the inbound " + inbound + ": " + strerror(errno));
  std::vector<InboundFile> files;
  while (dirent* e = readdir(dir)) {
    std::string name = e->d_name;
    if (!HasKindName(name, kind)) continue;
    std::string path = inbound + "/" + name;
    struct stat st;
    // lstat does not follow links, so a symbolic link is passed over just as a folder is.
    if (lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    files.push_back({path, name, NameSequence(name)});
  }
  closedir(dir);
  // The import counts on this order: a newer week must come after the older one it replaces. The
  // name settles ties, so the folder's own order does not matter.
  std::sort(files.begin(), files.end(), [](const InboundFile& a, const InboundFile& b) {
    return a.sequence != b.sequence ? a.sequence < b.sequence : a.name < b.name;
  });
  return files;
}

std::string ReadInbound(const InboundFile& file) {
  struct stat st;
  // When lstat fails, ReadFile below meets the trouble and its message becomes the reason.
  if (lstat(file.path.c_str(), &st) == 0 && static_cast<size_t>(st.st_size) > kMaxLeagueFileBytes)
    throw LeagueError("larger than " + std::to_string(kMaxLeagueFileBytes >> 20) + " MB");
  try {
    // The limit holds the read down even if the file has grown since its size was taken.
    return ReadFile(file.path, 0, kMaxLeagueFileBytes + 1);
  } catch (const RunTimeError& e) {
    throw LeagueError(std::string("cannot be read: ") + e.what());
  }
}

void RefuseInbound(const InboundFile& file, const std::string& why, const DateTime& now,
                   std::ostream& out) {
  std::string text = "refused " + file.path + ": " + why;
  try {
    EnsurePoolFolder(kRefusedFolder);
    std::string to = std::string(kRefusedFolder) + "/" + file.name;
    // rename would silently replace a file of that name, so NAME, NAME.1, NAME.2 and so on are
    // tried for a free one.
    for (int n = 1; access(to.c_str(), F_OK) == 0 && n < 100000; ++n)
      to = std::string(kRefusedFolder) + "/" + file.name + "." + std::to_string(n);
    // rename cannot cross file systems and sets EXDEV; only then are the bytes copied.
    bool moved =
        rename(file.path.c_str(), to.c_str()) == 0 || (errno == EXDEV && CopyAcross(file.path, to));
    text += moved ? "; moved to " + to : "; it could not be moved aside and stays";
  } catch (const LeagueError& e) {
    // Caught here so that the refusal is still logged when the folder cannot be made.
    text += std::string("; it stays: ") + e.what();
  }
  LogLeagueError(now, text);
  out << text << "\n";
}

void RemoveInbound(const InboundFile& file) {
  // A file already gone counts as removed.
  if (unlink(file.path.c_str()) != 0 && errno != ENOENT)
    throw LeagueError("cannot remove " + file.path + " from the inbound: " + strerror(errno));
}

}  // namespace kz
