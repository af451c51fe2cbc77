#include "common/score_week.h"

#include <sys/stat.h>

#include <algorithm>

#include "common/files.h"
#include "common/heap.h"
#include "common/log_block.h"
#include "common/parallel.h"
#include "common/parallel_scoring.h"
#include "common/period_winners.h"
#include "common/pool_lock.h"
#include "common/records.h"
#include "common/scoring.h"
#include "common/sort_by_score.h"
#include "common/text.h"
#include "common/week_now.h"

namespace kz {

std::string PicksBackupName(int week) { return "WEEK" + std::to_string(week) + ".BAK"; }
std::string PoolBackupName(int week) { return "POOL" + std::to_string(week) + ".BAK"; }

namespace {

std::optional<std::string> ReadIfExists(const std::string& name, size_t room = 0) {
  if (!FileExists(name)) return std::nullopt;
  return ReadFile(name, 0, -1, room);
}

// Room for the computer's record after the picks: their backup appends it.
constexpr size_t kComputerRoom = 256;

// A list file's records read as views of its bytes, with whether the bytes
// are exactly those records written again (then they can stand for them).
class RecordViews {
 public:
  explicit RecordViews(std::string_view bytes) : bytes_(bytes), reader_(bytes), at_(bytes.data()) {}

  bool AtEnd() const { return reader_.AtEnd(); }

  std::pair<std::string_view, std::string_view> Next() {
    std::string_view a = reader_.NextView(), b = reader_.NextView();
    // As written: '"' a '","' b '"' CR LF, one record after the other.
    constexpr std::string_view kBetween = "\",\"", kEnd = "\"\r\n";
    const char* end = bytes_.data() + bytes_.size();
    same_ = same_ && a.data() == at_ + 1 && *at_ == '"' && b.data() == a.data() + a.size() + 3 &&
            std::string_view(a.data() + a.size(), 3) == kBetween &&
            end - (b.data() + b.size()) >= 3 && std::string_view(b.data() + b.size(), 3) == kEnd;
    if (same_) at_ = b.data() + b.size() + 3;
    return {a, b};
  }

  // After the last record: the bytes are the records written again.
  bool Same() const { return same_ && at_ == bytes_.data() + bytes_.size(); }

 private:
  std::string_view bytes_;
  ItemReader reader_;
  const char* at_;
  bool same_ = true;
};

constexpr size_t kRecordMarks = 7;  // "a","b" CR LF

// The standings as records, in the order given (every position when
// `order` is empty); the positions a few records ahead are fetched.
std::string StandingsText(const std::vector<Standing>& s, const std::vector<uint32_t>& order) {
  const size_t n = s.size();
  auto at = [&](size_t i) -> const Standing& { return s[order.empty() ? i : order[i]]; };
  size_t size = 0;
  for (const Standing& p : s)
    size += p.name.size() + kRecordMarks + (p.changed ? 8 : p.text.size());
  std::string out;
  out.reserve(size);
  char buffer[24];
  constexpr size_t kAhead = 8;
  for (size_t i = 0; i < n; ++i) {
    if (!order.empty() && i + kAhead < n) {
      __builtin_prefetch(&s[order[i + kAhead]]);
      if (i + kAhead / 2 < n) __builtin_prefetch(s[order[i + kAhead / 2]].name.data());
    }
    const Standing& p = at(i);
    AppendQuotedRecord(out, p.name, p.changed ? CountText(p.total, buffer) : p.text);
  }
  return out;
}

// The week's scores as records, in the order given (file order when empty).
std::string WeekText(const std::vector<Played>& week, const std::vector<uint32_t>& order) {
  size_t size = 0;
  for (const Played& p : week) size += p.name.size() + kRecordMarks + 4;
  std::string out;
  out.reserve(size);
  char buffer[24];
  constexpr size_t kAhead = 8;
  for (size_t i = 0; i < week.size(); ++i) {
    if (!order.empty() && i + kAhead < week.size()) {
      __builtin_prefetch(&week[order[i + kAhead]]);
      __builtin_prefetch(week[order[i + kAhead / 2]].name.data());
    }
    const Played& p = week[order.empty() ? i : order[i]];
    AppendQuotedRecord(out, p.name, CountText(p.correct, buffer));
  }
  return out;
}

// A week scored: its texts, and whether each file's bytes are exactly its
// records written again (then they can stand for them).
struct Scored {
  ScoredWeek texts;
  bool picksSame = true;
  bool standingsSame = false;
  std::string poolBackup;  // POOLn.BAK's bytes, when not KZ-ZUZU.DAT's own
};

// The scoring on one thread, for files in any form.
Scored ScoreInTurn(const UpdateRequest& r, const PoolFiles& files, WorkFiles workFiles) {
  Scored out;
  const size_t games = r.gameLines.size();
  // The week's players and their counts, the computer last when it plays:
  // names are views of the picks file's bytes, which stay until the end.
  std::vector<Played> week;
  if (files.picks) {
    week.reserve(static_cast<size_t>(std::count(files.picks->begin(), files.picks->end(), '\n')) +
                 1);
    RecordViews reader(*files.picks);
    while (!reader.AtEnd()) {
      auto [name, picks] = reader.Next();
      week.push_back({name, CountCorrect(picks, r.results, games)});
    }
    out.picksSame = reader.Same();
  }
  if (r.computerPlays)
    week.push_back({kComputerName, CountCorrect(r.computerPicks, r.results, games)});

  // The standings as views of their file's bytes; a new pool starts from as
  // many empty positions as there are players.
  const bool hadStandings = files.standings.has_value();
  std::vector<Standing> positions;
  if (hadStandings) {
    const std::string& bytes = *files.standings;
    positions.reserve(static_cast<size_t>(std::count(bytes.begin(), bytes.end(), '\n')) +
                      week.size());
    RecordViews reader(bytes);
    while (!reader.AtEnd()) {
      auto [name, text] = reader.Next();
      positions.push_back({name, text});
    }
    out.standingsSame = reader.Same();
  } else {
    positions.resize(week.size());
  }
  // POOLn.BAK: the standings as they were, written again; when that gives
  // the file's own bytes, it is a second name for the file.
  if (hadStandings && !out.standingsSame) out.poolBackup = StandingsText(positions, {});

  Standings standings(std::move(positions));
  standings.AddAll(week);
  positions = std::move(standings.positions());
  if (workFiles == WorkFiles::kWrite) out.texts.work = StandingsText(positions, {});
  {
    std::vector<double> score(positions.size());
    for (size_t i = 0; i < positions.size(); ++i) {
      const Standing& p = positions[i];
      score[i] = p.changed ? static_cast<double>(p.total) : NumericValue(p.text);
    }
    out.texts.standings = StandingsText(positions, ScoreOrder(score));
  }
  std::vector<Standing>().swap(positions);

  if (workFiles == WorkFiles::kWrite) out.texts.weekWork = WeekText(week, {});
  {
    std::vector<double> score(week.size());
    for (size_t i = 0; i < week.size(); ++i) score[i] = week[i].correct;
    std::vector<uint32_t> order = ScoreOrder(score);
    out.texts.weekly = WeekText(week, order);
    // The winners: the leading scores equal to the first.
    for (uint32_t i : order) {
      if (week[i].correct != week[order[0]].correct) break;
      out.texts.winners.push_back({std::string(week[i].name), ScoreText(week[i].correct)});
    }
  }

  return out;
}

// A large week whose files are as written is scored on several threads;
// any other on one.
Scored Score(const UpdateRequest& r, const PoolFiles& files, WorkFiles workFiles,
             const std::function<void(const std::vector<Pair>&)>& withWinners) {
  // About one record in this many bytes.
  constexpr size_t kRecordBytes = 32;
  if (files.standings && files.picks) {
    const size_t workers = WorkerCount(files.picks->size() / kRecordBytes);
    WeekInput in;
    in.standings = *files.standings;
    in.picks = *files.picks;
    in.results = r.results;
    in.games = r.gameLines.size();
    if (r.computerPlays)
      in.last = Played{kComputerName, CountCorrect(r.computerPicks, r.results, in.games)};
    in.workTexts = workFiles == WorkFiles::kWrite;
    in.withWinners = withWinners;
    if (workers > 1)
      if (std::optional<ScoredWeek> texts = ScoreInParallel(in, workers))
        return {std::move(*texts), true, true, {}};
  }
  Scored scored = ScoreInTurn(r, files, workFiles);
  withWinners(scored.texts.winners);
  return scored;
}

}  // namespace

PoolFiles ReadPoolFiles(int week) {
  PoolFiles files;
  const std::string picks = PicksFileName(week);
  auto read = [&](size_t k) {
    if (k == 0) files.standings = ReadIfExists(kStandingsFile);
    else if (k == 1) files.picks = ReadIfExists(picks, kComputerRoom);
    else if (k == 2) files.periodWins = ReadIfExists(kPeriodWinsFile);
    else StartFlush(picks);
  };
  // A large week's files all at once (the system copies them out together);
  // a failure is the first file's in this order, as when they are read one
  // by one. The picks are flushed again under their backup's name: what
  // callers appended lately goes to the disk meanwhile.
  constexpr off_t kLargePicks = off_t{1} << 20;
  struct stat st;
  auto found = FindFile(picks);
  if (found && stat(found->c_str(), &st) == 0 && st.st_size >= kLargePicks) {
    InParallel(4, read);
  } else {
    for (size_t k = 0; k < 3; ++k) read(k);
  }
  return files;
}

std::vector<PoolWrite> ComputeUpdate(const UpdateRequest& r, PoolFiles files, WorkFiles workFiles) {
  std::vector<PoolWrite> writes;
  const size_t games = r.gameLines.size();

  // The results go to the log first, one line per game ending in its result.
  std::string header = r.callerName + " Updating Zuzu on " + DateText(r.now) + " " +
                       TimeText(r.now) + "  *WEEK*=" + ScoreText(r.week);
  std::vector<std::string> logLines;
  for (size_t i = 0; i < games; ++i)
    logLines.push_back(r.gameLines[i] + "  " + r.results.substr(std::min(i, r.results.size()), 1));
  writes.push_back({PoolWrite::kAppend, kLogFile, LogBlockText(header, logLines)});
  const std::string computerRecord = QuotedRecord(kComputerName, r.computerPicks);
  if (r.computerPlays)
    writes.push_back({PoolWrite::kAppend, PicksFileName(r.week), computerRecord});

  // The week's winners are credited as soon as they are known.
  PeriodFiles period;
  Scored scored = Score(r, files, workFiles, [&](const std::vector<Pair>& winners) {
    period = ComputePeriodWinners(winners, files.periodWins);
  });
  ScoredWeek& texts = scored.texts;

  // WEEKn.BAK: the week's records written again, the computer's last.
  std::string picksBackup;
  const bool hadPicks = files.picks.has_value(), hadStandings = files.standings.has_value();
  if (files.picks && scored.picksSame) {
    picksBackup = std::move(*files.picks);
  } else if (files.picks) {
    picksBackup.reserve(files.picks->size());
    RecordViews reader(*files.picks);
    while (!reader.AtEnd()) {
      auto [name, picks] = reader.Next();
      AppendQuotedRecord(picksBackup, name, picks);
    }
  }
  if (r.computerPlays) picksBackup += computerRecord;
  files.picks.reset();

  if (workFiles == WorkFiles::kWrite) {
    writes.push_back({PoolWrite::kReplace, kWorkFile, std::move(texts.work)});
    writes.push_back({PoolWrite::kReplace, kWeekWorkFile, std::move(texts.weekWork)});
  }
  if (hadStandings) {
    if (scored.standingsSame)
      writes.push_back({PoolWrite::kReplace, PoolBackupName(r.week), std::move(*files.standings),
                        kStandingsFile});
    else
      writes.push_back({PoolWrite::kReplace, PoolBackupName(r.week), std::move(scored.poolBackup)});
  }
  files.standings.reset();
  // WEEKn.BAK holds WEEKn.DAT's bytes, the computer's record appended as
  // above: when the update then deletes WEEKn.DAT, it is the same file.
  writes.push_back({PoolWrite::kReplace, PicksBackupName(r.week), std::move(picksBackup),
                    scored.picksSame && hadPicks ? PicksFileName(r.week) : ""});
  writes.push_back({PoolWrite::kReplace, kStandingsFile, std::move(texts.standings)});
  writes.push_back({PoolWrite::kReplace, kWeeklyFile, std::move(texts.weekly)});

  if (period.copy) {
    const char* same = files.periodWins && *files.periodWins == *period.copy ? kPeriodWinsFile : "";
    writes.push_back({PoolWrite::kReplace, kPeriodCopyFile, *period.copy, same});
  }
  if (period.wins) writes.push_back({PoolWrite::kReplace, kPeriodWinsFile, *period.wins});
  return writes;
}

std::vector<PoolWrite> FinishWrites(int week) {
  return {
      {PoolWrite::kDelete, PicksFileName(week), ""},
      {PoolWrite::kDelete, kWeekWorkFile, ""},
      {PoolWrite::kDelete, kWorkFile, ""},
      // The next week's picks file starts empty, in the same step: an
      // update that fails leaves none behind.
      {PoolWrite::kReplace, PicksFileName(week + 1), ""},
      {PoolWrite::kReplace, kWeekNowFile,
       WeekNowText({PlainNumber(week + 1), WeekStatus::kUserUpdated, PlainNumber(1)})},
  };
}

std::string DrawComputerPicks(std::mt19937& random, int games) {
  std::uniform_int_distribution<int> team(1, 2);
  std::string picks;
  for (int i = 0; i < games; ++i) picks += static_cast<char>('0' + team(random));
  return picks;
}

void RunUpdate(const UpdateRequest& request) {
  KeepFreedMemory();
  PoolLock lock;
  ApplyPoolWrites(ComputeUpdate(request, ReadPoolFiles(request.week)));
}

bool ScoreWeek(const UpdateRequest& request) {
  KeepFreedMemory();
  PoolLock lock;
  if (FileExists(kWeekNowFile) && WeekValue(ReadWeekNow().week) != request.week) return false;
  // The finish deletes the work files: they need not be worked out.
  std::vector<PoolWrite> writes =
      ComputeUpdate(request, ReadPoolFiles(request.week), WorkFiles::kSkip);
  std::vector<PoolWrite> finish = FinishWrites(request.week);
  writes.insert(writes.end(), finish.begin(), finish.end());
  ApplyPoolWrites(std::move(writes));
  return true;
}

}  // namespace kz
