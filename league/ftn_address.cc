#include "league/ftn_address.h"

namespace kz {

namespace {

// Reads the decimal number at the start of `text` up to `stop` (or the
// end when `stop` is 0), at most `limit`; advances `text` past it and the
// stop character.
std::optional<int> TakeNumber(std::string_view& text, char stop, int limit) {
  size_t i = 0;
  long value = 0;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9' && i < 6) {
    value = value * 10 + (text[i] - '0');
    ++i;
  }
  if (i == 0 || value > limit) return std::nullopt;
  if (stop == 0) {
    if (i != text.size()) return std::nullopt;
    text = {};
  } else {
    if (i >= text.size() || text[i] != stop) return std::nullopt;
    text.remove_prefix(i + 1);
  }
  return static_cast<int>(value);
}

}  // namespace

std::optional<FtnAddress> ParseFtnAddress(std::string_view text) {
  FtnAddress a;
  auto zone = TakeNumber(text, ':', 4095);
  auto net = zone ? TakeNumber(text, '/', 65535) : std::nullopt;
  if (!zone || *zone == 0 || !net) return std::nullopt;
  bool point = text.find('.') != std::string_view::npos;
  auto node = TakeNumber(text, point ? '.' : 0, 65535);
  if (!node) return std::nullopt;
  a.zone = *zone;
  a.net = *net;
  a.node = *node;
  if (point) {
    auto p = TakeNumber(text, 0, 65535);
    if (!p) return std::nullopt;
    a.point = *p;
  }
  return a;
}

std::string AddressText(const FtnAddress& a) {
  std::string s =
      std::to_string(a.zone) + ":" + std::to_string(a.net) + "/" + std::to_string(a.node);
  if (a.point != 0) s += "." + std::to_string(a.point);
  return s;
}

}  // namespace kz
