#include "common/records.h"

#include <algorithm>
#include <charconv>

#include "common/errors.h"
#include "common/files.h"
#include "common/text.h"

namespace kz {

namespace {
bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }
}  // namespace

bool ItemReader::AtEnd() const {
  for (size_t i = pos_; i < bytes_.size(); ++i)
    if (bytes_[i] != ' ' && !IsLineEnd(bytes_[i]) && bytes_[i] != '\x1a') return false;
  return true;
}

std::string ItemReader::Next() { return std::string(NextView()); }

std::string_view ItemReader::NextView() {
  while (pos_ < bytes_.size() && (bytes_[pos_] == ' ' || IsLineEnd(bytes_[pos_]))) ++pos_;
  if (AtEnd()) throw RunTimeError(kReadPastEnd, "read past the end of a file");
  std::string_view item;
  if (bytes_[pos_] == '"') {
    // The item ends at its closing quote; a missing one ends it at the line
    // end, so that one bad line never swallows the records after it.
    size_t stop = pos_ + 1;
    while (stop < bytes_.size() && bytes_[stop] != '"' && !IsLineEnd(bytes_[stop])) ++stop;
    item = bytes_.substr(pos_ + 1, stop - pos_ - 1);
    pos_ = stop < bytes_.size() && bytes_[stop] == '"' ? stop + 1 : stop;
    while (pos_ < bytes_.size() && bytes_[pos_] != ',' && !IsLineEnd(bytes_[pos_])) ++pos_;
  } else {
    size_t start = pos_;
    while (pos_ < bytes_.size() && bytes_[pos_] != ',' && !IsLineEnd(bytes_[pos_])) ++pos_;
    item = bytes_.substr(start, pos_ - start);
    while (!item.empty() && item.front() == ' ') item.remove_prefix(1);
    while (!item.empty() && item.back() == ' ') item.remove_suffix(1);
  }
  if (pos_ < bytes_.size() && bytes_[pos_] == ',') {
    ++pos_;
  } else {
    // A line end closes the item; CR LF counts as one.
    if (pos_ < bytes_.size() && bytes_[pos_] == '\r') ++pos_;
    if (pos_ < bytes_.size() && bytes_[pos_] == '\n') ++pos_;
  }
  return item;
}

Pair ItemReader::NextPair() {
  Pair p;
  p.name = Next();
  p.text = Next();
  return p;
}

std::string SafeName(std::string_view name) {
  std::string s(name);
  for (char& c : s) {
    if (c == '"') c = '\'';
    else if (static_cast<unsigned char>(c) < 32 || c == 127) c = ' ';
  }
  return s;
}

std::string QuotedRecord(std::string_view a, std::string_view b) {
  std::string line;
  AppendQuotedRecord(line, a, b);
  return line;
}

std::string_view CountText(int64_t value, char (&buffer)[24]) {
  char* at = buffer;
  if (value >= 0) *at++ = ' ';
  at = std::to_chars(at, buffer + sizeof buffer, value).ptr;
  return {buffer, static_cast<size_t>(at - buffer)};
}

void AppendQuotedRecord(std::string& out, std::string_view a, std::string_view b) {
  out += '"';
  out.append(a);
  out.append("\",\"", 3);
  out.append(b);
  out.append("\"\r\n", 3);
}

std::vector<Pair> ParsePairs(std::string_view bytes, size_t spare) {
  ItemReader reader(bytes);
  std::vector<Pair> pairs;
  // One record a line, as the pool writes them: room for that many.
  pairs.reserve(static_cast<size_t>(std::count(bytes.begin(), bytes.end(), '\n')) + spare);
  while (!reader.AtEnd()) pairs.push_back(reader.NextPair());
  return pairs;
}

std::vector<Pair> ReadPairs(std::string_view path) {
  std::string bytes = ReadFile(path);
  try {
    return ParsePairs(bytes);
  } catch (const RunTimeError& e) {
    throw InFile(path, e);
  }
}

std::vector<Pair> ReadPairsTolerant(std::string_view path, size_t limit) {
  // The records wanted usually lie in the file's first piece: read that,
  // and more only when the records read so far run to its end. An item
  // never spans a line end, so whole lines read as in the whole file.
  std::vector<Pair> pairs;
  for (size_t piece = 65536;; piece *= 2) {
    pairs.clear();
    std::string bytes;
    try {
      bytes = ReadFile(path, 0, piece);
    } catch (const RunTimeError&) {
      return pairs;
    }
    bool whole = bytes.size() < piece;
    if (!whole) bytes.erase(bytes.rfind('\n') + 1);  // npos + 1: none whole
    ItemReader reader(bytes);
    try {
      while (pairs.size() < limit && !reader.AtEnd()) pairs.push_back(reader.NextPair());
    } catch (const RunTimeError&) {
      if (whole) return pairs;
      continue;  // cut short by the piece's end, or damaged: read on
    }
    if (whole || pairs.size() == limit) return pairs;
  }
}

std::string PairsText(const std::vector<Pair>& pairs) {
  size_t size = 0;
  for (const auto& p : pairs) size += p.name.size() + p.text.size() + 7;  // "a","b" CR LF
  std::string out;
  out.reserve(size);
  for (const auto& p : pairs) AppendQuotedRecord(out, p.name, p.text);
  return out;
}

void WritePairs(std::string_view path, const std::vector<Pair>& pairs) {
  WriteFileAtomic(path, PairsText(pairs));
}

void AppendRecord(std::string_view path, std::string_view a, std::string_view b) {
  AppendFile(path, QuotedRecord(a, b));
}

void CopyRecords(std::string_view from, std::string_view to) { WritePairs(to, ReadPairs(from)); }

}  // namespace kz
