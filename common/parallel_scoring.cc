#include "common/parallel_scoring.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>

#include "common/parallel.h"
#include "common/sort_by_score.h"
#include "common/text.h"

namespace kz {

namespace {

// One record as read: views of its two items.
struct Line {
  const char* a;
  const char* b;
  uint32_t aSize, bSize;
};

// Reads the line [s, end), `end` at its LF, when it is written exactly as
// "A","B" CR with A not empty: then the pool's readers would read A and B
// from it, and writing them again gives the same bytes.
bool ReadLine(const char* s, const char* end, Line& out) {
  const size_t n = static_cast<size_t>(end - s);
  if (n < 7 || n > INT32_MAX || s[0] != '"' || end[-1] != '\r' || end[-2] != '"') return false;
  // A ends at the first quote after the opening one (end[-2] is one).
  const char* q = static_cast<const char*>(std::memchr(s + 1, '"', n - 1));
  if (q == s + 1 || q[1] != ',' || q[2] != '"' || q + 3 > end - 2) return false;
  const char* b = q + 3;
  const size_t bSize = static_cast<size_t>(end - 2 - b);
  // A CR or a quote inside an item would end it early for the readers.
  if (std::memchr(s + 1, '\r', static_cast<size_t>(q - s - 1)) || std::memchr(b, '"', bSize) ||
      std::memchr(b, '\r', bSize))
    return false;
  out = {s + 1, b, static_cast<uint32_t>(q - s - 1), static_cast<uint32_t>(bSize)};
  return true;
}

// Where each of `parts` pieces of `bytes` begins, at a line's start; the
// last entry is the end.
std::vector<size_t> Cuts(std::string_view bytes, size_t parts) {
  std::vector<size_t> cut(parts + 1, bytes.size());
  cut[0] = 0;
  for (size_t k = 1; k < parts; ++k) {
    size_t at = std::max(cut[k - 1], bytes.size() * k / parts);
    size_t lf = at == 0 ? 0 : bytes.find('\n', at - 1);
    cut[k] = at == 0 ? 0 : lf == std::string_view::npos ? bytes.size() : lf + 1;
  }
  return cut;
}

size_t LineCount(std::string_view bytes, size_t from, size_t to) {
  size_t lines = 0;
  const char* at = bytes.data() + from;
  const char* end = bytes.data() + to;
  while (const void* lf = std::memchr(at, '\n', static_cast<size_t>(end - at))) {
    ++lines;
    at = static_cast<const char*>(lf) + 1;
  }
  return lines;
}

// A player of the week and a position of the standings, as the threads
// keep them (plain, so that a large list is not cleared before use).
struct Player {
  const char* name;
  uint32_t nameSize;
  int32_t correct;
};

struct Position {
  const char* name;
  int64_t total;
  uint32_t nameSize;
  uint32_t textSize;  // kChanged once the week's scores were added
};

// A position's text size once its total is new (a text read is shorter).
constexpr uint32_t kChanged = UINT32_MAX;
bool Changed(const Position& p) { return p.textSize == kChanged; }

std::string_view NameOf(const Player& p) { return {p.name, p.nameSize}; }
std::string_view NameOf(const Position& p) { return {p.name, p.nameSize}; }
// The total text of a position as read: it follows the name's "," .
std::string_view TextOf(const Position& p) { return {p.name + p.nameSize + 3, p.textSize}; }

// An entry's index with the low half of its name's hash (the high half
// chose the part), as handed to the thread owning the part.
struct Ref {
  uint32_t hash;
  uint32_t index;
};

uint64_t NameHash(std::string_view name) { return std::hash<std::string_view>{}(name); }

// The part (of `parts`) a hash belongs to: its high half, scaled.
size_t PartOf(uint64_t hash, size_t parts) { return ((hash >> 32) * parts) >> 32; }

Ref RefOf(uint64_t hash, size_t index) {
  return {static_cast<uint32_t>(hash), static_cast<uint32_t>(index)};
}

// A player new to the standings, found by one part: where in the week they
// first played, and their total so far.
struct Fresh {
  uint32_t week;
  int64_t total;
};

constexpr uint64_t kLow = 0xffffffffu;

// A part's entries: one list from each piece of the file, in file order.
using PartLists = std::vector<const std::vector<Ref>*>;

// One part's names: the first position holding each, then the week's
// players added in order, a player not in the standings kept aside as
// fresh. Only positions whose names fall in this part are changed.
std::vector<Fresh> AddPart(const PartLists& standing, const PartLists& week, Position* positions,
                           size_t nPositions, const Player* players) {
  // Room for the standings' names at most half full; the table doubles
  // when the players new to them fill it further.
  size_t entries = 0, used = 0;
  for (const std::vector<Ref>* list : standing) entries += list->size();
  size_t size = 16;
  while (size < 2 * entries + 2) size *= 2;
  size_t mask = size - 1;
  std::vector<uint64_t> slots(size, 0);  // the hash's low half high, entry + 1 low
  auto grow = [&] {
    std::vector<uint64_t> old(slots.size() * 2, 0);
    old.swap(slots);
    mask = slots.size() - 1;
    for (uint64_t slot : old) {
      if (slot == 0) continue;
      size_t i = (slot >> 32) & mask;
      while (slots[i] != 0) i = (i + 1) & mask;
      slots[i] = slot;
    }
  };
  std::vector<Fresh> fresh;
  auto name = [&](uint64_t slot) {
    size_t ref = (slot & kLow) - 1;
    return ref < nPositions ? NameOf(positions[ref])
                            : NameOf(players[fresh[ref - nPositions].week]);
  };
  auto find = [&](std::string_view n, uint32_t hash) -> uint64_t& {
    for (size_t i = hash & mask;; i = (i + 1) & mask) {
      uint64_t& slot = slots[i];
      if (slot == 0 || ((slot >> 32) == hash && name(slot) == n)) return slot;
    }
  };
  // The slots a little ahead are fetched while the current name goes in.
  constexpr size_t kSlot = 16, kPosition = 8, kName = 4;
  for (const std::vector<Ref>* list : standing) {
    const std::vector<Ref>& refs = *list;
    for (size_t i = 0; i < refs.size(); ++i) {
      if (i + kSlot < refs.size()) __builtin_prefetch(&slots[refs[i + kSlot].hash & mask]);
      const Ref& r = refs[i];
      uint64_t& slot = find(NameOf(positions[r.index]), r.hash);
      if (slot == 0) {
        slot = (uint64_t{r.hash} << 32) | (r.index + 1);
        ++used;
      }
    }
  }
  // For the players, their slot, then the position it names, then that
  // position's name: each step finds the one before it near.
  for (const std::vector<Ref>* list : week) {
    const std::vector<Ref>& refs = *list;
    auto ahead = [&](size_t i) -> const Position* {
      uint64_t slot = slots[refs[i].hash & mask];
      size_t ref = (slot & kLow) - 1;
      return slot != 0 && ref < nPositions ? &positions[ref] : nullptr;
    };
    for (size_t i = 0; i < refs.size(); ++i) {
      if (i + kSlot < refs.size()) __builtin_prefetch(&slots[refs[i + kSlot].hash & mask]);
      if (i + kPosition < refs.size())
        if (const Position* p = ahead(i + kPosition)) __builtin_prefetch(p);
      if (i + kName < refs.size())
        if (const Position* p = ahead(i + kName)) __builtin_prefetch(p->name);
      const Ref& r = refs[i];
      const Player& player = players[r.index];
      uint64_t& slot = find(NameOf(player), r.hash);
      if (slot == 0) {
        fresh.push_back({r.index, player.correct});
        const uint64_t value = (uint64_t{r.hash} << 32) | (nPositions + fresh.size());
        if (2 * (++used) > slots.size()) {
          grow();
          find(NameOf(player), r.hash) = value;
        } else {
          slot = value;
        }
        continue;
      }
      // A total beyond the score limit counts as the limit, as on one thread.
      size_t ref = (slot & kLow) - 1;
      if (ref < nPositions) {
        Position& p = positions[ref];
        int64_t before =
            Changed(p) ? std::clamp(p.total, -kScoreLimit, kScoreLimit) : ScoreValue(TextOf(p));
        p.total = before + player.correct;
        p.textSize = kChanged;
      } else {
        Fresh& f = fresh[ref - nPositions];
        f.total = std::clamp(f.total, -kScoreLimit, kScoreLimit) + player.correct;
      }
    }
  }
  return fresh;
}

struct Record {
  std::string_view a, b;
};

struct PositionRecords {
  const Position* p;
  Record operator()(size_t i, char (&buffer)[24]) const {
    const Position& s = p[i];
    return {NameOf(s), Changed(s) ? CountText(s.total, buffer) : TextOf(s)};
  }
  void Fetch(size_t i) const { __builtin_prefetch(&p[i]); }
  void FetchName(size_t i) const { __builtin_prefetch(p[i].name); }
};

struct PlayerRecords {
  const Player* p;
  Record operator()(size_t i, char (&buffer)[24]) const {
    return {NameOf(p[i]), CountText(p[i].correct, buffer)};
  }
  void Fetch(size_t i) const { __builtin_prefetch(&p[i]); }
  void FetchName(size_t i) const { __builtin_prefetch(p[i].name); }
};

constexpr size_t kRecordMarks = 7;  // "a","b" CR LF

// One list written as records into `out`, in `order` (the entries' own
// order when empty), a piece per thread: each piece's size is measured
// first, so that the text is sized once and each thread writes its piece
// in place.
template <class Records>
struct ListText {
  Records records;
  size_t n;
  const std::vector<uint32_t>* order;  // null: the entries' own order
  std::string* out;
  std::vector<size_t> offset = {};  // where each piece starts

  size_t At(size_t i) const { return order ? (*order)[i] : i; }
  std::pair<size_t, size_t> Piece(size_t t, size_t pieces) const {
    return {n * t / pieces, n * (t + 1) / pieces};
  }
  void Fetch(size_t i, size_t to) const {
    constexpr size_t kAhead = 8;
    if (!order) return;
    if (i + kAhead < to) records.Fetch(At(i + kAhead));
    if (i + kAhead / 2 < to) records.FetchName(At(i + kAhead / 2));
  }
  void Measure(size_t t, size_t pieces) {
    auto [from, to] = Piece(t, pieces);
    size_t bytes = 0;
    char buffer[24];
    for (size_t i = from; i < to; ++i) {
      Fetch(i, to);
      Record r = records(At(i), buffer);
      bytes += r.a.size() + r.b.size() + kRecordMarks;
    }
    offset[t + 1] = bytes;
  }
  void Size() {
    for (size_t t = 1; t < offset.size(); ++t) offset[t] += offset[t - 1];
    out->reserve(offset.back());
    Prefault(out->data(), offset.back());
    out->resize(offset.back());
  }
  void Write(size_t t, size_t pieces) {
    auto [from, to] = Piece(t, pieces);
    char* at = out->data() + offset[t];
    char buffer[24];
    auto put = [&](std::string_view s) {
      std::memcpy(at, s.data(), s.size());
      at += s.size();
    };
    for (size_t i = from; i < to; ++i) {
      Fetch(i, to);
      Record r = records(At(i), buffer);
      *at++ = '"';
      put(r.a);
      put("\",\"");
      put(r.b);
      put("\"\r\n");
    }
  }
};

// The lists' texts written on `crew`, `workers` pieces each: measured,
// sized once, then written in place.
template <class Records>
void WriteTexts(Crew& crew, size_t workers, std::vector<ListText<Records>>& texts) {
  for (auto& text : texts) text.offset.assign(workers + 1, 0);
  crew.Run(workers, [&](size_t t) {
    for (auto& text : texts) text.Measure(t, workers);
  });
  crew.Run(texts.size(), [&](size_t j) { texts[j].Size(); });
  crew.Run(workers, [&](size_t t) {
    for (auto& text : texts) text.Write(t, workers);
  });
}

// The week's scores in order, its winners (handed on as soon as known,
// while the texts are written), WEEKLY.DAT's text and, when asked, the
// week's work text, on a crew of `workers` threads of its own.
void WeekTexts(const WeekInput& in, const PlayerRecords& players, size_t nWeek, size_t workers,
               ScoredWeek& out) {
  std::vector<uint32_t> order;
  {
    std::vector<double> score(nWeek);
    for (size_t i = 0; i < nWeek; ++i) score[i] = players.p[i].correct;
    order = ScoreOrder(score);
  }
  std::vector<ListText<PlayerRecords>> texts{{players, nWeek, &order, &out.weekly}};
  if (in.workTexts) texts.push_back({players, nWeek, nullptr, &out.weekWork});
  InParallel(2, [&](size_t k) {
    if (k == 1) {
      const Player* p = players.p;
      for (uint32_t i : order) {
        if (p[i].correct != p[order[0]].correct) break;
        out.winners.push_back({std::string(NameOf(p[i])), ScoreText(p[i].correct)});
      }
      if (in.withWinners) in.withWinners(out.winners);
      return;
    }
    Crew crew(workers);
    WriteTexts(crew, workers, texts);
  });
}

}  // namespace

std::optional<ScoredWeek> ScoreInParallel(const WeekInput& in, size_t workers) {
  const std::string_view standings = in.standings, picks = in.picks;
  if (standings.empty() || picks.empty() || standings.back() != '\n' || picks.back() != '\n')
    return std::nullopt;
  workers = std::max<size_t>(workers, 1);
  // One crew for every pass, its threads started once.
  Crew crew(workers);
  const std::vector<size_t> picksCut = Cuts(picks, workers),
                            standingsCut = Cuts(standings, workers);

  // The records of each piece, counted, then read in place.
  std::vector<size_t> playerAt(workers + 1, 0), positionAt(workers + 1, 0);
  crew.Run(workers, [&](size_t t) {
    playerAt[t + 1] = LineCount(picks, picksCut[t], picksCut[t + 1]);
    positionAt[t + 1] = LineCount(standings, standingsCut[t], standingsCut[t + 1]);
  });
  for (size_t t = 0; t < workers; ++t) {
    playerAt[t + 1] += playerAt[t];
    positionAt[t + 1] += positionAt[t];
  }
  const size_t nWeek = playerAt.back() + (in.last ? 1 : 0), nRead = positionAt.back();
  // Every entry's index + 1, and a fresh one's after the positions, fits a
  // slot's low half.
  if (nRead + 2 * nWeek + 2 > kLow) return std::nullopt;
  auto players = std::make_unique_for_overwrite<Player[]>(nWeek);
  auto positions = std::make_unique_for_overwrite<Position[]>(nRead + nWeek);

  // Each piece's names, by the part their hash falls in.
  using Parts = std::vector<std::vector<Ref>>;
  std::vector<Parts> weekParts(workers, Parts(workers)), standingParts(workers, Parts(workers));
  std::vector<char> unread(workers, 0);
  crew.Run(workers, [&](size_t t) {
    auto each = [&](std::string_view bytes, size_t from, size_t to, size_t index, auto take) {
      const char* at = bytes.data() + from;
      const char* end = bytes.data() + to;
      Line line;
      while (at < end) {
        const char* lf =
            static_cast<const char*>(std::memchr(at, '\n', static_cast<size_t>(end - at)));
        if (!lf) return false;
        if (!ReadLine(at, lf, line)) return false;
        take(index++, line);
        at = lf + 1;
      }
      return true;
    };
    for (auto& part : weekParts[t]) part.reserve((playerAt[t + 1] - playerAt[t]) / workers * 5 / 4);
    for (auto& part : standingParts[t])
      part.reserve((positionAt[t + 1] - positionAt[t]) / workers * 5 / 4);
    bool read =
        each(picks, picksCut[t], picksCut[t + 1], playerAt[t],
             [&](size_t i, const Line& l) {
               players[i] = {l.a, l.aSize, CountCorrect({l.b, l.bSize}, in.results, in.games)};
               uint64_t hash = NameHash({l.a, l.aSize});
               weekParts[t][PartOf(hash, workers)].push_back(RefOf(hash, i));
             }) &&
        each(standings, standingsCut[t], standingsCut[t + 1], positionAt[t],
             [&](size_t i, const Line& l) {
               positions[i] = {l.a, 0, l.aSize, l.bSize};
               uint64_t hash = NameHash({l.a, l.aSize});
               standingParts[t][PartOf(hash, workers)].push_back(RefOf(hash, i));
             });
    unread[t] = !read;
  });
  if (std::find(unread.begin(), unread.end(), 1) != unread.end()) return std::nullopt;
  if (in.last) {
    if (in.last->name.empty()) return std::nullopt;
    const size_t i = nWeek - 1;
    players[i] = {in.last->name.data(), static_cast<uint32_t>(in.last->name.size()),
                  in.last->correct};
    uint64_t hash = NameHash(in.last->name);
    weekParts[workers - 1][PartOf(hash, workers)].push_back(RefOf(hash, i));
  }

  // The week's own texts need only its players: they are worked out beside
  // the standings, on threads of their own.
  ScoredWeek out;
  const PlayerRecords playerRecords{players.get()};
  InParallel(2, [&](size_t chain) {
    if (chain == 1) {
      // Half the threads: these texts have time until the standings' are done.
      WeekTexts(in, playerRecords, nWeek, std::max<size_t>(1, workers / 2), out);
      return;
    }

    // The names matched, a part per thread, each marking the players it
    // found new to the standings.
    std::vector<std::vector<Fresh>> fresh(workers);
    std::vector<uint8_t> joins(nWeek, 0);
    crew.Run(workers, [&](size_t p) {
      PartLists standing, week;
      for (size_t t = 0; t < workers; ++t) {
        standing.push_back(&standingParts[t][p]);
        week.push_back(&weekParts[t][p]);
      }
      fresh[p] = AddPart(standing, week, positions.get(), nRead, players.get());
      for (const Fresh& f : fresh[p]) joins[f.week] = 1;
    });
    std::vector<Parts>().swap(standingParts);
    std::vector<Parts>().swap(weekParts);
    // They join the standings at the end in the order they first played:
    // each piece of the week numbers those it holds, then each part puts
    // its own in place.
    std::vector<size_t> joinAt(workers + 1, 0);
    auto piece = [&](size_t t) {
      return std::pair{nWeek * t / workers, nWeek * (t + 1) / workers};
    };
    crew.Run(workers, [&](size_t t) {
      auto [from, to] = piece(t);
      joinAt[t + 1] = static_cast<size_t>(std::count(joins.begin() + from, joins.begin() + to, 1));
    });
    for (size_t t = 0; t < workers; ++t) joinAt[t + 1] += joinAt[t];
    const size_t nPositions = nRead + joinAt.back();
    if (joinAt.back() > 0) {
      std::vector<uint32_t> place(nWeek);
      crew.Run(workers, [&](size_t t) {
        auto [from, to] = piece(t);
        size_t at = nRead + joinAt[t];
        for (size_t w = from; w < to; ++w)
          if (joins[w]) place[w] = static_cast<uint32_t>(at++);
      });
      crew.Run(workers, [&](size_t p) {
        for (const Fresh& f : fresh[p]) {
          const Player& player = players[f.week];
          positions[place[f.week]] = {player.name, f.total, player.nameSize, kChanged};
        }
      });
    }
    std::vector<uint8_t>().swap(joins);
    std::vector<std::vector<Fresh>>().swap(fresh);

    std::vector<uint32_t> standingOrder;
    {
      std::vector<double> standingScore(nPositions);
      crew.Run(workers, [&](size_t t) {
        for (size_t i = nPositions * t / workers; i < nPositions * (t + 1) / workers; ++i) {
          const Position& p = positions[i];
          standingScore[i] = Changed(p) ? static_cast<double>(p.total) : NumericValue(TextOf(p));
        }
      });
      standingOrder = ScoreOrder(standingScore);
    }
    const PositionRecords positionRecords{positions.get()};
    std::vector<ListText<PositionRecords>> texts{
        {positionRecords, nPositions, &standingOrder, &out.standings}};
    if (in.workTexts) texts.push_back({positionRecords, nPositions, nullptr, &out.work});
    WriteTexts(crew, workers, texts);
  });
  return out;
}

}  // namespace kz
