/*
 * Reads the system clocks and turns dates into text and day numbers. LocalNow fills a DateTime,
 * and the functions that take one trust its fields without a range check. Weekday gives an index
 * into kDayNames, and DayNumber goes back from name to index.
 */
#include "common/calendar.h"

#include <time.h>

#include <cmath>
#include <cstdio>

namespace kz {

const char* const kDayNames[7] = {"MONDAY", "TUESDAY",  "WEDNESDAY", "THURSDAY",
                                  "FRIDAY", "SATURDAY", "SUNDAY"};

double SteadySeconds() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

DateTime LocalNow() {
  timespec ts;
  clock_gettime(CLOCK_REALTIME, &ts);
  tm local;
  localtime_r(&ts.tv_sec, &local);
  DateTime t;
  t.year = local.tm_year + 1900;
  t.month = local.tm_mon + 1;
  t.day = local.tm_mday;
  t.hour = local.tm_hour;
  t.minute = local.tm_min;
  // A leap second may arrive as 60; holding it at 59 keeps SecondsOfDay below 86400.
  t.second = local.tm_sec > 59 ? 59 : local.tm_sec;
  t.fraction = static_cast<double>(ts.tv_nsec) / 1e9;
  return t;
}

double SecondsOfDay(const DateTime& t) {
  return t.hour * 3600 + t.minute * 60 + t.second + t.fraction;
}

std::string DateText(const DateTime& t) {
  char buf[32];
  snprintf(buf, sizeof buf, "%02d-%02d-%04d", t.month, t.day, t.year);
  return buf;
}

std::string TimeText(const DateTime& t) {
  char buf[32];
  snprintf(buf, sizeof buf, "%02d:%02d:%02d", t.hour, t.minute, t.second);
  return buf;
}

int32_t JulianDay(int year, int month, int day) {
  int32_t m = month, y = year;
  if (m > 2) {
    m -= 3;
  } else {
    m += 9;
    y -= 1;
  }
  // The year is counted from March so the leap day falls last: 2000-01-01 is month 10 of 1999, and
  // 693960 + 36159 + 306 + 1 + 1721119 = 2451545.
  return (y / 100) * 146097 / 4 + (y % 100) * 1461 / 4 + (153 * m + 2) / 5 + day + 1721119;
}

int Weekday(const DateTime& t) { return JulianDay(t.year, t.month, t.day) % 7; }

int DayNumber(std::string_view name, int fallback) {
  for (int i = 0; i < 7; ++i)
    if (name == kDayNames[i]) return i;
  return fallback;
}

}  // namespace kz
