/*
 * Signs and splits the league's texts, and reads their lines one at a time. SignedText appends a
 * tag line; SplitSigned takes it off again without checking the tag, which is left to the caller.
 * FieldReader then moves a single position through the body, so its calls must follow the order in
 * which the lines were written.
 */
#include "league/signed_text.h"

#include "league/digest.h"
#include "league/league_config.h"

namespace kz {

namespace {
constexpr std::string_view kTagLine = "hmac ";
}  // namespace

std::string SignedText(std::string_view body, std::string_view key) {
  std::string text(body);
  text += kTagLine;
  // The tag covers `body` alone, not "hmac " or the closing CR LF, so SplitSigned can accept a
  // bare LF at the end.
  text += HmacHex(key, body);
  text += "\r\n";
  return text;
}

std::optional<SignedParts> SplitSigned(std::string_view bytes) {
  size_t end = bytes.size();
  if (end >= 2 && bytes.substr(end - 2) == "\r\n") end -= 2;
  else if (end >= 1 && bytes[end - 1] == '\n') end -= 1;
  size_t start = bytes.rfind('\n', end == 0 ? 0 : end - 1);
  start = start == std::string_view::npos ? 0 : start + 1;
  std::string_view last = bytes.substr(start, end - start);
  if (last.substr(0, kTagLine.size()) != kTagLine) return std::nullopt;
  return SignedParts{bytes.substr(0, start), last.substr(kTagLine.size())};
}

FieldReader::FieldReader(std::string_view body) : body_(body) {}

std::string FieldReader::Line() {
  if (AtEnd()) throw LeagueError("damaged: it ends too soon");
  size_t end = body_.find('\n', pos_);
  if (end == std::string_view::npos) end = body_.size();
  std::string_view line = body_.substr(pos_, end - pos_);
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  pos_ = end + 1;
  return std::string(line);
}

std::string FieldReader::Field(std::string_view name) {
  size_t start = pos_;
  std::string line = AtEnd() ? "" : Line();
  // The name must end at a blank or the line's end, so "week" does not match "weekly 3".
  bool named = line.compare(0, name.size(), name) == 0 &&
               (line.size() == name.size() || line[name.size()] == ' ');
  if (!named) {
    // Puts the position back, so a failed Field uses up no line.
    pos_ = start;
    throw LeagueError("damaged: no " + std::string(name) + " line where it belongs");
  }
  return line.size() == name.size() ? "" : line.substr(name.size() + 1);
}

uint64_t FieldReader::Number(std::string_view name, uint64_t limit) {
  auto n = WholeNumber(Field(name), limit);
  if (!n) throw LeagueError("damaged: its " + std::string(name) + " is not a number");
  return *n;
}

std::optional<uint64_t> WholeNumber(std::string_view text, uint64_t limit) {
  // Eighteen digits stay below 10^18, so the sum below cannot wrap; leading zeros count towards
  // the eighteen.
  if (text.empty() || text.size() > 18) return std::nullopt;
  uint64_t n = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    n = n * 10 + static_cast<uint64_t>(c - '0');
  }
  if (n > limit) return std::nullopt;
  return n;
}

}  // namespace kz
