// The texts the league's boards trade: `name value` lines, then records,
// then one last line "hmac HEX" authenticating every byte before it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kz {

// `body` with its last line added: "hmac " and the HMAC-SHA-256 of `body`
// under `key`, CR LF.
std::string SignedText(std::string_view body, std::string_view key);

// The bytes before the last line and that line's tag; nullopt when the
// text does not end in an "hmac HEX" line.
struct SignedParts {
  std::string_view body;
  std::string_view tag;
};
std::optional<SignedParts> SplitSigned(std::string_view bytes);

// Reads a body's lines in order: its `name value` lines, then the rest.
// Every fault throws LeagueError "damaged: ...".
class FieldReader {
 public:
  // Reads `body`, which must outlive the reader.
  explicit FieldReader(std::string_view body);

  // The value of the next line, which must be `name` followed by a blank
  // (or `name` alone for an empty value).
  std::string Field(std::string_view name);

  // Field, read as a whole number from 0 to `limit`.
  uint64_t Number(std::string_view name, uint64_t limit);

  // True when no line is left.
  bool AtEnd() const { return pos_ >= body_.size(); }

  // The next line as it stands (without its CR LF or LF).
  std::string Line();

  // The rest of the body from the next line on, as it stands.
  std::string_view Rest() const { return body_.substr(pos_); }

 private:
  std::string_view body_;
  size_t pos_ = 0;
};

// The number `text` holds when it is decimal digits alone, at most `limit`.
std::optional<uint64_t> WholeNumber(std::string_view text, uint64_t limit);

}  // namespace kz
