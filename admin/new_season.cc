/*
 * Puts a season away by renaming its files into a new folder SEASON-NAME, which leaves the pool
 * directory without them. NewSeason makes its checks under the pool's lock, and only when all of
 * them pass does it open the journal, create the folder, move the files and commit. Paths are
 * relative throughout, so the process must be running in the pool directory.
 */
#include "admin/new_season.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>

#include "common/errors.h"
#include "common/files.h"
#include "common/journal.h"
#include "common/log_block.h"
#include "common/period_winners.h"
#include "common/pool_lock.h"
#include "common/score_week.h"
#include "common/text.h"
#include "common/week_files.h"
#include "common/week_games.h"
#include "common/week_now.h"

namespace kz {

namespace {

// Names are matched by pattern, and the fixed ones in any letter case. A file that matches nothing
// here stays behind in the pool directory, so a new kind of season file has to be added here to be
// moved.
bool IsSeasonFile(const std::string& name) {
  for (const char* fixed : {kWeekNowFile, kStandingsFile, kWorkFile, kWeekWorkFile, kWeeklyFile,
                            kPeriodWinsFile, kPeriodCopyFile, kLogFile})
    if (EqualNoCase(name, fixed)) return true;
  return IsWeekFileName(name, "WEEK", ".DAT") || IsWeekFileName(name, "WEEK", ".BAK") ||
         IsWeekFileName(name, "POOL", ".BAK");
}

void Sync(const std::string& path) {
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

[[noreturn]] void Failed(const std::string& what) {
  // Copied first, because the calls that build the message may change errno.
  int err = errno;
  throw RunTimeError(ErrorCodeFromErrno(err), what + ": " + std::strerror(err));
}

// Refuses while the season is not over: WEEK.NOW's week and those after it
// have games in NFL.TXT, up to the first week without (where the door ends
// the season).
void RequireSeasonOver() {
  if (!FileExists(kWeekNowFile)) return;
  const int current = WeekValue(ReadWeekNow().week);
  // Ends as the last week that still has games. With current 18 and games in week 18 but none in
  // 19, it goes from 17 to 18 and the refusal names week 18; with none in 18 it stays 17, below
  // current, and the season counts as over.
  int last = current - 1;
  // Weeks below 1 are never read, so a current week of 0 skips the loop and counts as over. The
  // upper bound stops the search after 1000 weeks.
  while (last + 1 > 0 && last + 1 < current + 1000) {
    std::optional<std::vector<std::string>> games = ReadWeekGames(last + 1);
    if (!games || games->empty()) break;
    ++last;
  }
  if (last < current) return;
  const std::string weeks =
      last == current ? "week " + std::to_string(current) + " is"
                      : "weeks " + std::to_string(current) + " to " + std::to_string(last) + " are";
  throw Refusal("the season is not over: " + weeks +
                " not scored (--force puts it away all the same)");
}

}  // namespace

std::vector<std::string> SeasonFiles() {
  std::vector<std::string> files;
  if (DIR* d = opendir(".")) {
    while (dirent* e = readdir(d)) {
      std::string name = e->d_name;
      struct stat st;
      // lstat does not follow links, so a symbolic link or a directory with a season file's name
      // is left where it is.
      if (IsSeasonFile(name) && lstat(name.c_str(), &st) == 0 && S_ISREG(st.st_mode))
        files.push_back(name);
    }
    closedir(d);
  }
  // readdir gives no set order; sorting makes the order of the journal's list and of the moves
  // repeatable.
  std::sort(files.begin(), files.end());
  return files;
}

std::string SeasonYear(const DateTime& today) {
  // The header ends "NAME Updating Zuzu on mm-dd-yyyy hh:mm:ss  *WEEK*= n":
  // the date stands at a fixed place before "  *WEEK*=", whatever the name.
  static const std::string kBefore = " Updating Zuzu on ", kWeek = "  *WEEK*=";
  if (FileExists(kLogFile)) {
    for (const std::string& line : ReadLines(kLogFile)) {
      if (line.find("*WEEK*") == std::string::npos) continue;
      size_t week = line.rfind(kWeek);
      const size_t dateTime = 19;  // "mm-dd-yyyy hh:mm:ss"
      // The size test keeps the unsigned subtraction below from wrapping on a short line. In "PAT
      // Updating Zuzu on 09-10-2022 20:05:09  *WEEK*= 1" week is 40, the 18 characters of kBefore
      // start at 3, the date at 21 and the year at 27.
      if (week != std::string::npos && week >= kBefore.size() + dateTime &&
          line.compare(week - dateTime - kBefore.size(), kBefore.size(), kBefore) == 0) {
        std::string year = line.substr(week - dateTime + 6, 4);
        if (std::all_of(year.begin(), year.end(),
                        [](unsigned char ch) { return std::isdigit(ch); }))
          return year;
      }
      // Only the first line with *WEEK* counts: if its shape or year does not fit, later blocks
      // are not tried and today's year is used.
      break;
    }
  }
  return std::to_string(today.year);
}

int NewSeason(const PoolCommand& c, const std::optional<std::string>& given) {
  PoolLock lock(c.lockWaitSeconds);
  const std::string name = given.value_or(SeasonYear(c.now));
  if (name.empty() || name == "." || name == ".." ||
      std::any_of(name.begin(), name.end(),
                  [](unsigned char ch) { return ch == '/' || ch < 32 || ch == 127; }))
    throw Refusal("\"" + name + "\" cannot name a folder of the pool");
  const std::string folder = "SEASON-" + name;
  struct stat st;
  // lstat also finds a dangling link, which would make mkdir fail later.
  if (lstat(folder.c_str(), &st) == 0) throw Refusal(folder + " exists already");
  if (!c.force) RequireSeasonOver();
  std::vector<std::string> files = SeasonFiles();
  if (files.empty()) throw Refusal("the pool has no season files to move");

  // Undone whole by the journal: the folder goes and the files come back.
  std::vector<JournalFile> moved;
  // The journal gets the whole list and the folder's name before the first change.
  for (const std::string& file : files) moved.push_back({file, FileChange::kReplace});
  PoolJournal journal(moved, folder);
  if (mkdir(folder.c_str(), 0755) != 0) Failed("cannot create " + folder);
  for (const std::string& file : files)
    if (rename(file.c_str(), (folder + "/" + file).c_str()) != 0) Failed("cannot move " + file);
  // The moves changed two directories, the folder and the pool's own, so both are flushed before
  // the commit.
  Sync(folder);
  Sync(".");
  journal.Commit();
  c.out << "The season's " << files.size() << " files are in " << folder
        << "/; the next call starts a new pool\n";
  return 0;
}

}  // namespace kz
