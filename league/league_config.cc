/*
 * Reads the league's config, which lies beside the pool's own, and checks it as a whole.
 * ReadLeagueConfig finds the file, insists that only its owner can get at it, and gives the bytes
 * to Parser. The parser fills the config line by line, remembering line numbers, and then makes
 * the checks that need all lines. The first fault throws a LeagueError, so a config that is
 * returned has passed every check here. KeyFor then answers which key belongs to a peer.
 */
#include "league/league_config.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <map>

#include "common/errors.h"
#include "common/files.h"
#include "common/text.h"

namespace kz {

namespace {

// Plain ranges keep the result independent of the locale.
bool IsLeagueName(std::string_view s) {
  auto allowed = [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_';
  };
  return !s.empty() && s.size() <= 16 && std::all_of(s.begin(), s.end(), allowed);
}

// A key: printable characters without blanks, kMinKeyLength to 256 of them.
std::string KeyFault(std::string_view key) {
  // Returns the fault in words, or "" for a good key. The key itself is left out, so it does not
  // get into error messages.
  if (key.size() < kMinKeyLength)
    return "shorter than " + std::to_string(kMinKeyLength) + " characters";
  if (key.size() > 256) return "longer than 256 characters";
  // Bytes above 127 fail either way: where char is signed they are negative and below the blank,
  // otherwise they are above '~'.
  for (char c : key)
    if (c <= ' ' || c > '~') return "holds a blank or a character that is not printable ASCII";
  return "";
}

// Good for one Parse, since its fields gather what the lines say and are not cleared.
class Parser {
 public:
  LeagueConfig Parse(std::string_view bytes) {
    auto lines = SplitLines(bytes);
    // Messages count lines from 1.
    for (size_t i = 0; i < lines.size(); ++i) Line(i + 1, lines[i]);
    for (const char* name :
         {"league", "address", "hub", "outbound", "inbound", "ascii_bulletin", "ansi_bulletin"})
      if (!seen_.count(name)) Missing(name);
    // Waits for the last line, because lines may come in any order and whether key or member lines
    // are allowed depends on which side this config is for.
    if (c_.IsHub()) {
      if (seen_.count("key"))
        Fail(seen_["key"], "key: the hub keeps its members' keys on member lines");
    } else {
      if (!seen_.count("key")) Missing("key");
      if (!memberLines_.empty()) Fail(memberLines_.front(), "member: only the hub lists members");
    }
    // members[i] came from line memberLines_[i]. Looking only at earlier members puts the blame
    // for a repeat on the later line. A hub without members passes.
    for (size_t i = 0; i < c_.members.size(); ++i) {
      if (c_.members[i].address == c_.address)
        Fail(memberLines_[i], "member: the hub itself is not a member");
      for (size_t j = 0; j < i; ++j)
        if (c_.members[j].address == c_.members[i].address)
          Fail(memberLines_[i], "member: " + AddressText(c_.members[i].address) + " listed twice");
    }
    if (c_.asciiBulletin == c_.ansiBulletin)
      Fail(seen_["ansi_bulletin"], "ansi_bulletin: the same path as ascii_bulletin");
    return c_;
  }

 private:
  // Always throws; callers such as Address go on to use a value that is only valid when Fail was
  // not called.
  [[noreturn]] void Fail(size_t line, const std::string& why) {
    throw LeagueError(std::string(kLeagueConfigFile) + " line " + std::to_string(line) + ": " +
                      why);
  }
  [[noreturn]] void Missing(const std::string& name) {
    throw LeagueError(std::string(kLeagueConfigFile) + ": no " + name + " line");
  }

  FtnAddress Address(size_t line, const std::string& name, const std::string& value) {
    auto a = ParseFtnAddress(value);
    if (!a)
      Fail(line,
           name + ": \"" + value + "\" is not an address (zone:net/node or zone:net/node.point)");
    return *a;
  }

  void Line(size_t n, const std::string& raw) {
    std::string line = Trim(raw);
    // '#' starts a comment only at the start of a line; further on it is part of the value.
    if (line.empty() || line[0] == '#') return;
    // The first '=' splits the line, so a value, such as a key, may hold more of them.
    size_t eq = line.find('=');
    if (eq == std::string::npos) Fail(n, "not a key = value line");
    std::string name = Trim(line.substr(0, eq));
    std::string value = Trim(line.substr(eq + 1));
    // Handled before the "given twice" check, as a member line may be repeated.
    if (name == "member") {
      Member(n, value);
      return;
    }
    // Must agree with the chain of ifs below: its last else takes whatever is left as
    // ansi_bulletin, so a name added only here would overwrite that path.
    static const char* const kKeys[] = {"league",         "address",      "hub",
                                        "outbound",       "inbound",      "key",
                                        "ascii_bulletin", "ansi_bulletin"};
    bool known = false;
    for (const char* k : kKeys) known = known || name == k;
    if (!known) Fail(n, "unknown key \"" + name + "\"");
    if (seen_.count(name))
      Fail(n, name + ": given twice (first on line " + std::to_string(seen_[name]) + ")");
    seen_[name] = n;
    if (value.empty()) Fail(n, name + ": no value");
    if (name == "league") {
      if (!IsLeagueName(value))
        Fail(n, "league: \"" + value + "\" is not 1 to 16 letters, digits, - or _");
      c_.league = value;
    } else if (name == "address") {
      c_.address = Address(n, name, value);
    } else if (name == "hub") {
      c_.hub = Address(n, name, value);
    } else if (name == "outbound") {
      c_.outbound = value;
    } else if (name == "inbound") {
      c_.inbound = value;
    } else if (name == "key") {
      std::string fault = KeyFault(value);
      if (!fault.empty()) Fail(n, "key: " + fault);
      c_.key = value;
    } else if (name == "ascii_bulletin") {
      c_.asciiBulletin = value;
    } else {
      c_.ansiBulletin = value;
    }
  }

  void Member(size_t n, const std::string& value) {
    size_t blank = value.find_first_of(" \t");
    if (blank == std::string::npos) Fail(n, "member: not ADDRESS KEY");
    LeagueMember m;
    m.address = Address(n, "member", value.substr(0, blank));
    // Blanks before the key are dropped; one inside it, as in "ADDRESS KEY more", is left for
    // KeyFault to refuse.
    std::string key = Trim(value.substr(blank + 1));
    while (!key.empty() && key[0] == '\t') key.erase(0, 1);
    std::string fault = KeyFault(key);
    if (!fault.empty()) Fail(n, "member: the key of " + AddressText(m.address) + " " + fault);
    m.key = key;
    // Pushed together with its line number to keep the two lists in step.
    c_.members.push_back(m);
    memberLines_.push_back(n);
  }

  LeagueConfig c_;
  // The line each name was given on, for the missing and repeated checks; member lines are not in
  // it.
  std::map<std::string, size_t> seen_;
  std::vector<size_t> memberLines_;
};

}  // namespace

// A board has a single peer, the hub, and one key for it; the hub looks through its members. The
// week import refuses a file as a stranger's on nullopt.
std::optional<std::string> LeagueConfig::KeyFor(const FtnAddress& peer) const {
  if (!IsHub()) return peer == hub ? std::optional<std::string>(key) : std::nullopt;
  for (const auto& m : members)
    if (m.address == peer) return m.key;
  return std::nullopt;
}

LeagueConfig ParseLeagueConfig(std::string_view bytes) { return Parser().Parse(bytes); }

// Keeps the slash, so "a/b" looks in "a/"; a path without one looks in the current folder.
std::optional<std::string> FindLeagueConfig(std::string_view poolConfig) {
  std::string dir(poolConfig);
  size_t slash = dir.rfind('/');
  dir = slash == std::string::npos ? "" : dir.substr(0, slash + 1);
  return FindFile(dir + kLeagueConfigFile);
}

// nullopt means there is no league config at all; one that is there but unreadable or wrong
// throws.
std::optional<LeagueConfig> ReadLeagueConfig(std::string_view poolConfig) {
  auto path = FindLeagueConfig(poolConfig);
  if (!path) return std::nullopt;
  std::string bytes;
  try {
    int fd = OpenPlainFile(*path, O_RDONLY);
    struct stat st;
    // The result is kept so that the descriptor is closed before anything throws.
    bool open = fstat(fd, &st) == 0;
    close(fd);
    if (!open) throw RunTimeError(kPermissionDenied, *path + ": cannot be read");
    // The file holds the league's keys: like any file of secrets it must
    // be the owner's alone.
    if ((st.st_mode & (S_IRWXG | S_IRWXO)) != 0)
      throw LeagueError(*path + ": may be read or changed by others than its owner (chmod 600 " +
                        *path + ")");
    bytes = ReadFile(*path);
  } catch (const RunTimeError& e) {
    throw LeagueError(e.what());
  }
  return ParseLeagueConfig(bytes);
}

}  // namespace kz
