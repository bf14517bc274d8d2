/*
 * Converts between tm fields, the LocalTime record and a plain count of seconds since 1970, the
 * last two through std::chrono's civil-calendar types, so no time zone or leap second enters the
 * arithmetic.
 */
#include "console/CalendarTime.h"

#include <chrono>

namespace console {

LocalTime localTimeFrom(const std::tm& t, int hundredths) {
  LocalTime lt;
  // tm counts years from 1900 and months from 0.
  lt.year = t.tm_year + 1900;
  lt.month = t.tm_mon + 1;
  lt.day = t.tm_mday;
  lt.weekday = t.tm_wday;
  lt.hour = t.tm_hour;
  lt.minute = t.tm_min;
  lt.second = t.tm_sec;
  lt.hundredths = hundredths;
  return lt;
}

std::int64_t calendarSeconds(const LocalTime& t) {
  using namespace std::chrono;
  const sys_days date = year{t.year} / t.month / t.day;
  return duration_cast<seconds>(date.time_since_epoch()).count() + t.hour * 3600 + t.minute * 60 + t.second;
}

LocalTime calendarTimeAt(std::int64_t secondsSinceEpoch, int hundredths) {
  using namespace std::chrono;
  const sys_seconds at{seconds{secondsSinceEpoch}};
  // floor rather than a cast, so a count before 1970 still gives the earlier day and a time of day
  // that is not negative: -1 gives 31 December 1969, 23:59:59.
  const sys_days date = floor<days>(at);
  const year_month_day ymd{date};
  const hh_mm_ss hms{at - date};
  LocalTime t;
  t.year = static_cast<int>(ymd.year());
  t.month = static_cast<int>(static_cast<unsigned>(ymd.month()));
  t.day = static_cast<int>(static_cast<unsigned>(ymd.day()));
  // c_encoding numbers Sunday as 0, as LocalTime does.
  t.weekday = static_cast<int>(weekday{date}.c_encoding());
  t.hour = static_cast<int>(hms.hours().count());
  t.minute = static_cast<int>(hms.minutes().count());
  t.second = static_cast<int>(hms.seconds().count());
  t.hundredths = hundredths;
  return t;
}

}  // namespace console
