#include "console/CalendarTime.h"

LocalTime localTimeFrom(const std::tm& t, int hundredths) {
  LocalTime lt;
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
