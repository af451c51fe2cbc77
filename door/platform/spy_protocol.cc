/*
 * Packs and unpacks the bytes of the spy socket. A sender wraps a payload, such as the one
 * ScreenPayload builds, with Message; the receiver feeds raw bytes to a MessageReader, calls Next
 * until it returns false, and hands a screen's payload to ReadScreenPayload. The two screen
 * functions must keep the same byte order, since the payload carries no field marks.
 */
#include "door/platform/spy_protocol.h"

#include <algorithm>
#include <string>

namespace kz::spy {

namespace {
constexpr std::string_view kPrefix = "KZ-SPY-";
constexpr std::string_view kSuffix = ".SOCK";
constexpr size_t kScreenSize = 3 + 2 * LocalScreen::kRows * LocalScreen::kCols;
}  // namespace

std::string SocketName(long pid) {
  return std::string(kPrefix) + std::to_string(pid) + std::string(kSuffix);
}

bool IsSocketName(std::string_view name) {
  // At least one character must remain between prefix and suffix, because all_of below is true for
  // an empty range.
  if (name.size() <= kPrefix.size() + kSuffix.size()) return false;
  if (name.substr(0, kPrefix.size()) != kPrefix) return false;
  if (name.substr(name.size() - kSuffix.size()) != kSuffix) return false;
  std::string_view digits =
      name.substr(kPrefix.size(), name.size() - kPrefix.size() - kSuffix.size());
  return std::ranges::all_of(digits, [](char c) { return c >= '0' && c <= '9'; });
}

std::string Message(char type, std::string_view payload) {
  std::string m;
  // The length field has 16 bits, so a longer payload is cut to 65535 bytes to keep header and
  // body in step.
  size_t n = payload.size() > 0xFFFF ? 0xFFFF : payload.size();
  m += type;
  m += static_cast<char>(n >> 8);
  m += static_cast<char>(n & 0xFF);
  m.append(payload.substr(0, n));
  return m;
}

std::string ScreenPayload(const LocalScreen& screen) {
  std::string p;
  p.reserve(kScreenSize);
  p += static_cast<char>(screen.CursorRow());
  p += static_cast<char>(screen.CursorCol());
  p += static_cast<char>(screen.CursorVisible() ? 1 : 0);
  for (int r = 1; r <= LocalScreen::kRows; ++r) {
    for (int c = 1; c <= LocalScreen::kCols; ++c) {
      const LocalScreen::Cell& cell = screen.At(r, c);
      p += static_cast<char>(cell.ch);
      // Colour 14 on background 1 packs to 14 + 32 = 46; reading gives 46 & 31 = 14 and 46 >> 5 =
      // 1.
      p += static_cast<char>((cell.colour & 31) | ((cell.background & 7) << 5));
    }
  }
  return p;
}

bool ReadScreenPayload(std::string_view payload, ScreenImage& image) {
  if (payload.size() != kScreenSize) return false;
  auto byte = [&](size_t i) { return static_cast<unsigned char>(payload[i]); };
  image.row = byte(0);
  image.col = byte(1);
  image.cursorVisible = byte(2) != 0;
  size_t i = 3;
  for (auto& row : image.cells) {
    for (LocalScreen::Cell& cell : row) {
      cell.ch = byte(i);
      cell.colour = byte(i + 1) & 31;
      cell.background = byte(i + 1) >> 5;
      i += 2;
    }
  }
  return true;
}

bool MessageReader::Next(char& type, std::string& payload) {
  if (broken_ || buffer_.size() < 3) return false;
  size_t n = (static_cast<unsigned char>(buffer_[1]) << 8) | static_cast<unsigned char>(buffer_[2]);
  // Judged from the header alone, without waiting for the payload; broken_ is never reset, so
  // every later call fails too.
  if (n > max_) {
    broken_ = true;
    return false;
  }
  if (buffer_.size() < 3 + n) return false;
  type = buffer_[0];
  payload = buffer_.substr(3, n);
  buffer_.erase(0, 3 + n);
  return true;
}

}  // namespace kz::spy
