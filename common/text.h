// The pool's number and text conventions: how numbers become texts and how
// texts are read back as numbers.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kz {

// The numeric value of a text: leading blanks skipped, an optional sign,
// digits with an optional decimal point and exponent; 0 when there is none.
double NumericValue(std::string_view text);

// Rounds to the nearest whole number, an exact half to the even neighbour.
int64_t RoundHalfEven(double value);

// The largest whole number not above `value`, which is finite and within
// int64_t (a floor that needs no math library).
int64_t FloorWhole(double value);

// A number as text with one leading blank for its sign: " 5", "-5".
std::string NumberText(int64_t value);

// A number as printed on a plain line: " 5 ", "-5 ".
std::string PlainNumber(int64_t value);

// The score text of a count: the number with one leading blank (" 7").
inline std::string ScoreText(int64_t value) { return NumberText(value); }

// The largest count a score text is read as (10^15).
inline constexpr int64_t kScoreLimit = 1000000000000000;

// The count a score text stands for (its numeric value, fraction dropped),
// at most kScoreLimit either way.
int64_t ScoreValue(std::string_view text);

std::string Trim(std::string_view text);       // blanks off both ends
std::string RightTrim(std::string_view text);  // trailing blanks off
std::string LeftTrim(std::string_view text);   // leading blanks off
std::string Upper(std::string_view text);      // letters a-z upper-cased

// Compares two texts without regard to the case of a-z.
bool EqualNoCase(std::string_view a, std::string_view b);

// A program's command tail: its arguments joined by single blanks.
std::string JoinArgs(const std::vector<std::string>& args);

}  // namespace kz
