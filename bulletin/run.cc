#include "bulletin/run.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "bulletin/ansi_bulletin.h"
#include "bulletin/bull_config.h"
#include "bulletin/bulletin.h"
#include "bulletin/html_page.h"
#include "bulletin/league_bulletin.h"
#include "bulletin/screen.h"
#include "bulletin/season_chart.h"
#include "common/charset.h"
#include "common/errors.h"
#include "common/files.h"
#include "common/output_paths.h"
#include "common/pool_lock.h"
#include "common/text.h"
#include "league/league_config.h"
#include "league/league_files.h"
#include "league/league_pool.h"
#include "league/league_state.h"

namespace kz {

namespace {

// Writes a bulletin in place (created or truncated), so that a sysop's
// links and permissions on it stay; false when it cannot be written whole.
bool WriteBulletin(const std::string& path, std::string_view bytes) {
  if (path.empty()) return false;
  // Links are followed (they point into the board's display folder); a
  // named pipe or a device there is never waited on or written.
  int fd = -1;
  try {
    fd = OpenPlainFile(path, O_WRONLY | O_CREAT | O_TRUNC, 0644, WriteLinks::kFollow);
  } catch (const RunTimeError&) {
    return false;
  }
  bool ok = true;
  while (ok && !bytes.empty()) {
    ssize_t n = write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) ok = false;
    else bytes.remove_prefix(static_cast<size_t>(n));
  }
  if (close(fd) != 0) ok = false;
  return ok;
}

// True when both paths name one existing file.
bool SameFile(const std::string& a, const std::string& b) {
  struct stat sa, sb;
  return stat(a.c_str(), &sa) == 0 && stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
         sa.st_ino == sb.st_ino;
}

std::string TimeStampLine(const DateTime& t) {
  return "The KZ-BULL.EXE Program at " + TimeText(t) + "  " + DateText(t);
}

// Appends the lines to the error log in one write; a log that cannot be
// written is told on standard error, as the screen already shows the fault.
void NoteError(const std::vector<std::string>& lines) {
  if (auto failed = AppendErrorLog(JoinLines(lines)))
    fprintf(stderr, "kz-bull: cannot append to %s: %s\n", kErrorLogFile, failed->what());
}

// The end of a failed run: the text at row 9, two bells, the long pause.
int FailureEnd(BullHost& host, int col, const std::string& text) {
  BlankProgressRow(host.screen, 9);
  ShowAt(host.screen, 9, col, text);
  host.screen.Bell();
  host.screen.Bell();
  host.screen.Flush();
  host.pause(kFailurePause);
  return 0;
}

// `why` names the configuration file and what is wrong with it, so that the
// sysop of several pools knows which one.
int ConfigFailure(BullHost& host, const std::string& why) {
  NoteError({"", TimeStampLine(host.now()), "Has a probable error in the CFG file you are using.",
             "Have you updated to the CFG for this version of the game?", SafeName(why), ""});
  return FailureEnd(host, 17, "Probable Error in CFG File. See KZ-ZUZU.ERR File");
}

int BulletinFailure(BullHost& host, const std::string& kind) {
  NoteError({"", TimeStampLine(host.now()),
             "is Unable to Make " + kind + " Bulletin! Please Check Path and Bulletin Name ", ""});
  return FailureEnd(host, 20, "Unable to Make " + kind + " Bulletin! Error Noted!");
}

// The pool could not be read whole (its lock stayed taken, or an update
// left half done could not be put back): no bulletin is made from it.
int PoolFailure(BullHost& host, const std::string& why) {
  NoteError({"", TimeStampLine(host.now()), "is Unable to Read the Pool Files: " + why, ""});
  return FailureEnd(host, 22, "Unable to Read the Pool! Error Noted!");
}

// The league's settings beside the pool's configuration: none when the pool
// is in no league; a LEAGUE.CFG that cannot be used is `fault`'s one line.
std::optional<LeagueConfig> LeagueSettings(const std::string& configPath, std::string& fault) {
  try {
    return ReadLeagueConfig(configPath);
  } catch (const LeagueError& e) {
    fault = e.what();
    return std::nullopt;
  }
}

// The first output (the bulletins, the page) that names a pool file, the
// configuration or another output: why; "" when none does.
std::string OutputsClash(const std::string& configPath, const std::vector<std::string>& outputs) {
  for (size_t i = 0; i < outputs.size(); ++i) {
    std::vector<std::string> others(outputs.begin(), outputs.begin() + static_cast<long>(i));
    if (outputs[i].empty()) continue;
    if (std::string clash = OutputPathClash(outputs[i], configPath, others); !clash.empty())
      return clash;
  }
  return "";
}

// An output refused before anything was written: one line on standard
// error and in the error log, the failure's screen.
int OutputRefused(BullHost& host, const std::string& why) {
  const std::string line = why + ": nothing written";
  fprintf(stderr, "kz-bull: %s\n", line.c_str());
  NoteError({ErrorLogEntry("kz-bull", line, host.now())});
  return FailureEnd(host, 15, "Bulletin Path Refused! Nothing Written! Error Noted!");
}

// The league's own files in a league pool, which no output may name.
std::vector<std::string> LeagueFiles() {
  return {kLeagueConfigFile, kLeagueStandingsFile, kLeagueWinsFile,
          kLeagueWeekFile,   kLeagueStateFile,     kReportFile,
          kOutFolder,        kRefusedFolder,       kStoreFolder};
}

// Why the league bulletins may not be written where LEAGUE.CFG says, or ""
// when they may: neither may name a pool file, the configuration, one of
// `outputs` (the league's files and the pool's outputs) or the other.
std::string LeagueOutputsClash(const std::string& configPath, const LeagueConfig& league,
                               std::vector<std::string> outputs) {
  for (const std::string* path : {&league.asciiBulletin, &league.ansiBulletin}) {
    if (std::string clash = OutputPathClash(*path, configPath, outputs); !clash.empty())
      return clash;
    outputs.push_back(*path);
  }
  return "";
}

// The bulletin's bytes for the board's callers: as they are, or as UTF-8.
std::string ForCallers(std::string_view cp437, bool utf8) {
  if (!utf8) return std::string(cp437);
  Utf8Encoder encoder;
  return encoder.Encode(cp437);
}

// A list's bytes for the page, which shows every record (the bulletins
// only the top); a list that cannot be read shows as empty.
std::string WholeList(const char* name) {
  try {
    return ReadFile(name);
  } catch (const RunTimeError&) {
    return "";
  }
}

}  // namespace

int RunBulletin(std::string_view commandTail, BullHost& host, const BullOptions& options) {
  AnsiConsole& screen = host.screen;
  screen.SetColour(7, 0);
  screen.Clear();
  // The path is opened as typed: upper-casing it would break it here.
  std::string configPath = LeftTrim(commandTail);
  if (configPath.empty()) {
    screen.Bell();
    screen.NewLine();
    screen.Write(" Invoke program with Config File on Command Line  EXAMPLE:KZ-BULL KZ-ZUZU.CFG");
    screen.NewLine();
    screen.Flush();
    return 0;
  }

  // A pool file that is no plain file is told where the sysop looks, even
  // where the run goes on without it (a list read as missing).
  RefusedFileReport refused([&screen](const std::string& what) {
    fprintf(stderr, "kz-bull: %s\n", what.c_str());
    std::string row = what.substr(0, 79);
    ShowAt(screen, 12, 1, row + std::string(79 - row.size(), ' '));  // below the box
    screen.Flush();
  });
  std::string configBytes;
  try {
    configBytes = ReadFile(configPath);
  } catch (const RunTimeError& e) {
    return ConfigFailure(host, e.what());
  }
  DrawBanner(screen, "", "");
  std::vector<std::string> lines = SplitLines(configBytes);
  if (lines.size() < kBullConfigLines)
    return ConfigFailure(host, configPath + ": " + std::to_string(lines.size()) + " lines, " +
                                   std::to_string(kBullConfigLines) + " needed");
  BullConfig config = ParseBullConfig(lines);
  bool utf8 = false;
  if (!options.charset.empty()) {
    std::optional<Charset> charset = ParseCharset(options.charset);
    if (charset == Charset::kUtf8) {
      utf8 = true;
    } else if (charset != Charset::kCp437) {
      NoteError({"", TimeStampLine(host.now()),
                 "does not know the character set " + SafeName(options.charset) +
                     " (cp437 or utf8): bulletins made in cp437",
                 ""});
    }
  }
  std::string leagueFault;
  std::optional<LeagueConfig> league = LeagueSettings(configPath, leagueFault);
  // Checked before anything is written: a refusal writes nothing.
  // In a league pool the league's files count as the pool's.
  std::vector<std::string> outputs = league ? LeagueFiles() : std::vector<std::string>{};
  outputs.insert(outputs.end(),
                 {config.asciiBulletinPath, config.ansiBulletinPath, options.htmlPath});
  if (std::string clash = OutputsClash(configPath, outputs); !clash.empty())
    return OutputRefused(host, clash);
  // The league bulletins' paths refused leave the pool's outputs to be made.
  if (league) {
    leagueFault = LeagueOutputsClash(configPath, *league, outputs);
    if (!leagueFault.empty()) league.reset();
  }
  PageData page;
  // The week and the lists are read together under the pool's lock, so that
  // an update left half done is put back first and none runs meanwhile.
  int64_t currentWeek = 0;
  BulletinLists lists;
  LeagueLists leagueLists;
  PoolWaitNotice notice([&screen] {
    ShowAt(screen, 12, 14, kPoolWaitText);
    screen.Flush();
  });
  try {
    PoolLock lock;
    currentWeek = CurrentWeek(config.startWeek);
    lists = LoadBulletinLists();
    if (league) leagueLists = LoadLeagueLists();
    if (!options.htmlPath.empty()) {
      page.lastWeek = WholeList("WEEKLY.DAT");
      page.overall = WholeList("KZ-ZUZU.DAT");
      page.weeklyWins = WholeList("WEEKLY.WIN");
      // The log names weeks with two digits: no week beyond 99 was scored.
      page.season = SeasonChart(ChartLeaders(page.overall),
                                static_cast<int>(std::clamp<int64_t>(config.startWeek, 0, 99)),
                                static_cast<int>(std::clamp<int64_t>(currentWeek - 1, -1, 99)));
    }
  } catch (const RunTimeError& e) {
    return PoolFailure(host, e.what());
  }

  screen.SetColour(7, 0);
  DrawBanner(screen, config.asciiBulletinPath, config.ansiBulletinPath);
  ShowAt(screen, 7, 32, "Making ASCII Bulletin");
  screen.Flush();
  std::vector<std::string> ascii = AsciiBulletinLines(config, currentWeek, lists);
  std::string asciiPath = PathForWrite(config.asciiBulletinPath);
  if (!WriteBulletin(asciiPath, ForCallers(JoinLines(ascii), utf8)))
    return BulletinFailure(host, "ASCII");

  BlankProgressRow(screen, 7);
  ShowAt(screen, 8, 25, "Making RIP Compatible ANSI Bulletin");
  screen.Flush();
  // Made from the file just written alone, read whole before the ANSI file
  // is opened; one path for both would overwrite the ASCII bulletin.
  std::string ansiPath = PathForWrite(config.ansiBulletinPath);
  // A UTF-8 bulletin is made from the same lines before they were converted.
  std::vector<std::string> written;
  try {
    written = ReadLines(asciiPath);
  } catch (const RunTimeError&) {
    return BulletinFailure(host, "ANSI");
  }
  if (utf8) written = ascii;
  if (SameFile(asciiPath, ansiPath) ||  // a link planted since the check
      !WriteBulletin(ansiPath, ForCallers(AnsiBulletinText(written), utf8)))
    return BulletinFailure(host, "ANSI");

  if (!options.htmlPath.empty()) {
    page.config = config;
    page.currentWeek = currentWeek;
    page.made = host.now();
    if (league) page.league = LeaguePageData{league->league, leagueLists};
    try {
      // Streamed into the new file, which then replaces the old page.
      FileReplacement file(PathForWrite(options.htmlPath));
      WriteStandingsPage(page, [&file](std::string_view piece) { file.Write(piece); });
      file.Commit();
    } catch (const RunTimeError&) {
      return BulletinFailure(host, "HTML");
    }
  }

  // The league's bulletins come last: nothing of the pool's own waits on
  // the league's settings or paths.
  if (!leagueFault.empty()) {
    NoteError({"", TimeStampLine(host.now()),
               "is Unable to Make the League Bulletins: " + leagueFault, ""});
    return FailureEnd(host, 20, "Unable to Make League Bulletins! Error Noted!");
  }
  if (league) {
    BlankProgressRow(screen, 8);
    ShowAt(screen, 8, 29, "Making League Bulletins");
    screen.Flush();
    std::vector<ColouredLine> leagueLines = LeagueBulletinLines(league->league, leagueLists);
    std::string leagueAscii = PathForWrite(league->asciiBulletin);
    std::string leagueAnsi = PathForWrite(league->ansiBulletin);
    if (!WriteBulletin(leagueAscii, ForCallers(PlainText(leagueLines), utf8)))
      return BulletinFailure(host, "League ASCII");
    if (SameFile(leagueAscii, leagueAnsi) ||
        !WriteBulletin(leagueAnsi, ForCallers(AnsiText(leagueLines), utf8)))
      return BulletinFailure(host, "League ANSI");
  }

  ShowAt(screen, 9, 37, "COMPLETED");
  screen.Flush();
  host.pause(kCompletedPause);
  screen.MoveTo(11, 10);
  screen.Flush();
  return 0;
}

}  // namespace kz
