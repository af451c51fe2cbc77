// Dates, times and weekdays: the Julian Day Number and the day-name table
// that the door and the maintenance program number weekdays with.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kz {

// A local wall-clock moment.
struct DateTime {
  int year = 2000, month = 1, day = 1;
  int hour = 0, minute = 0, second = 0;
  double fraction = 0;  // of the second, 0 <= fraction < 1
};

// The system's local date and time now (clock_gettime + localtime_r).
DateTime LocalNow();

// The monotonic clock in seconds (any origin), for durations: no change of
// the wall clock moves it.
double SteadySeconds();

// Seconds since midnight with fractions.
double SecondsOfDay(const DateTime& t);

// The date as "mm-dd-yyyy" and the time as "hh:mm:ss".
std::string DateText(const DateTime& t);
std::string TimeText(const DateTime& t);

// The Julian Day Number of a date, in 32-bit integer arithmetic.
int32_t JulianDay(int year, int month, int day);

// JulianDay modulo 7: 0 MONDAY ... 6 SUNDAY.
int Weekday(const DateTime& t);

// The day-name table, 0 "MONDAY" to 6 "SUNDAY".
extern const char* const kDayNames[7];

// The number of a day name compared exactly; `fallback` when it matches no
// day (the number of the name looked at before).
int DayNumber(std::string_view name, int fallback);

}  // namespace kz
