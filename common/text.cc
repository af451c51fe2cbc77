#include "common/text.h"

#include <cmath>
#include <cstdlib>

namespace kz {

double NumericValue(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  // The usual text, a plain count of up to nine digits, is read directly:
  // a pool's sort reads one per player.
  if (size_t n = text.size() - i; n > 0 && n <= 9) {
    int64_t value = 0;
    size_t j = i;
    for (; j < text.size() && text[j] >= '0' && text[j] <= '9'; ++j)
      value = value * 10 + (text[j] - '0');
    if (j == text.size()) return static_cast<double>(value);
  }
  // Copy just the longest prefix that can form a number, so strtod never
  // sees the rest (hex, "inf", "nan" are not numbers here).
  std::string num;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) num += text[i++];
  size_t digits = 0;
  while (i < text.size() && isdigit(static_cast<unsigned char>(text[i]))) {
    num += text[i++];
    ++digits;
  }
  if (i < text.size() && text[i] == '.') {
    num += text[i++];
    while (i < text.size() && isdigit(static_cast<unsigned char>(text[i]))) {
      num += text[i++];
      ++digits;
    }
  }
  if (digits == 0) return 0;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E' || text[i] == 'd' || text[i] == 'D')) {
    std::string exp = "e";
    size_t j = i + 1;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) exp += text[j++];
    size_t expDigits = 0;
    while (j < text.size() && isdigit(static_cast<unsigned char>(text[j])) && expDigits < 6) {
      exp += text[j++];
      ++expDigits;
    }
    if (expDigits > 0) num += exp;
  }
  double v = std::strtod(num.c_str(), nullptr);
  if (!std::isfinite(v)) return 0;
  return v;
}

int64_t RoundHalfEven(double value) {
  if (!std::isfinite(value)) return 0;
  if (value > 9e18) return INT64_MAX;
  if (value < -9e18) return INT64_MIN;
  // The whole part and the rest are both exact, so neither the rounding
  // mode nor the math library (which the door then need not load) counts.
  int64_t whole = static_cast<int64_t>(value);  // toward zero
  double rest = value - static_cast<double>(whole);
  if (rest > 0.5 || (rest == 0.5 && whole % 2 != 0)) return whole + 1;
  if (rest < -0.5 || (rest == -0.5 && whole % 2 != 0)) return whole - 1;
  return whole;
}

int64_t FloorWhole(double value) {
  int64_t whole = static_cast<int64_t>(value);  // toward zero
  return static_cast<double>(whole) > value ? whole - 1 : whole;
}

std::string NumberText(int64_t value) {
  if (value < 0) return std::to_string(value);
  return " " + std::to_string(value);
}

std::string PlainNumber(int64_t value) { return NumberText(value) + " "; }

int64_t ScoreValue(std::string_view text) {
  double v = NumericValue(text);
  // A damaged file's huge count stays huge, with room left for the counts
  // the update adds to it.
  if (v > kScoreLimit) return kScoreLimit;
  if (v < -kScoreLimit) return -kScoreLimit;
  return static_cast<int64_t>(v);
}

std::string Trim(std::string_view text) { return LeftTrim(RightTrim(text)); }

std::string RightTrim(std::string_view text) {
  size_t end = text.size();
  while (end > 0 && text[end - 1] == ' ') --end;
  return std::string(text.substr(0, end));
}

std::string LeftTrim(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  return std::string(text.substr(i));
}

std::string Upper(std::string_view text) {
  std::string s(text);
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

bool EqualNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && Upper(a) == Upper(b);
}

std::string JoinArgs(const std::vector<std::string>& args) {
  std::string tail;
  for (const auto& a : args) {
    if (!tail.empty()) tail += ' ';
    tail += a;
  }
  return tail;
}

}  // namespace kz
