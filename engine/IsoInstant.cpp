/*
 * Parses the extended ISO 8601 date and time into an IsoInstant and turns it into seconds since
 * the epoch, so minutesUntil can count down to a deadline. Parsing moves one position through
 * digits and literal, which advance it only when they match, and range checks run after all fields
 * are read. A zoned instant is converted by plain calendar arithmetic in daysFromCivil. An unzoned
 * one and the console's LocalTime both go through mktime, so they share this machine's zone and
 * daylight rules.
 */
#include "engine/IsoInstant.h"

#include <ctime>

namespace engine {

namespace {

// Days from 1970-01-01 to the date in the proleptic Gregorian calendar.
std::int64_t daysFromCivil(int year, int month, int day) {
  // January and February count as months of the year before, so each leap day falls at the end of
  // a March-based year; for 2000-03-01: y=2000, era=5, yoe=0, doy=0, doe=0, giving 730485-719468 =
  // 11017 days.
  const std::int64_t y = year - (month <= 2 ? 1 : 0);
  // Subtracting 399 first makes the division round down for negative years.
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const std::int64_t yoe = y - era * 400;
  // Day of the March-based year: March gives (0+2)/5 = 0, January gives (153*10+2)/5 = 306.
  const std::int64_t doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

bool leapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int daysInMonth(int year, int month) {
  static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && leapYear(year) ? 29 : kDays[month - 1];
}

// Reads exactly n digits at pos.
bool digits(std::string_view text, std::size_t& pos, std::size_t n, int& value) {
  if (pos + n > text.size()) return false;
  value = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const char c = text[pos + i];
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  pos += n;
  return true;
}

bool literal(std::string_view text, std::size_t& pos, char c) {
  if (pos >= text.size() || text[pos] != c) return false;
  ++pos;
  return true;
}

std::int64_t localSeconds(int year, int month, int day, int hour, int minute, int second) {
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_min = minute;
  t.tm_sec = second;
  // With -1, mktime itself decides whether daylight saving applies to that date.
  t.tm_isdst = -1;
  return static_cast<std::int64_t>(std::mktime(&t));
}

}  // namespace

std::optional<IsoInstant> parseIsoInstant(std::string_view text) {
  IsoInstant t;
  std::size_t pos = 0;
  if (!digits(text, pos, 4, t.year) || !literal(text, pos, '-') || !digits(text, pos, 2, t.month) ||
      !literal(text, pos, '-') || !digits(text, pos, 2, t.day))
    return std::nullopt;
  if (!literal(text, pos, 'T') && !literal(text, pos, 't')) return std::nullopt;
  if (!digits(text, pos, 2, t.hour) || !literal(text, pos, ':') || !digits(text, pos, 2, t.minute))
    return std::nullopt;
  // Seconds are optional; fraction digits are consumed but dropped, and a dot or comma with no
  // digit after it is rejected.
  if (literal(text, pos, ':')) {
    if (!digits(text, pos, 2, t.second)) return std::nullopt;
    if (literal(text, pos, '.') || literal(text, pos, ',')) {
      const std::size_t start = pos;
      while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') ++pos;
      if (pos == start) return std::nullopt;
    }
  }
  // A second of 60 passes, for a leap second; daysInMonth admits 29 February only in leap years.
  if (t.month < 1 || t.month > 12 || t.day < 1 || t.day > daysInMonth(t.year, t.month) || t.hour > 23 ||
      t.minute > 59 || t.second > 60)
    return std::nullopt;
  // With no zone, zoned stays false and the time is read as local.
  if (pos == text.size()) return t;
  t.zoned = true;
  if (literal(text, pos, 'Z') || literal(text, pos, 'z')) return pos == text.size() ? std::optional(t) : std::nullopt;
  // pos is below text.size() here, because the end-of-text case returned above.
  const char sign = text[pos++];
  if (sign != '+' && sign != '-') return std::nullopt;
  int hours = 0, minutes = 0;
  if (!digits(text, pos, 2, hours)) return std::nullopt;
  // The colon is optional, so "+0530" and "+05:30" both parse, and "+05" alone ends here.
  if (pos < text.size()) {
    literal(text, pos, ':');
    if (!digits(text, pos, 2, minutes)) return std::nullopt;
  }
  if (pos != text.size() || hours > 23 || minutes > 59) return std::nullopt;
  // For example, "-05:30" gives -330.
  t.offsetMinutes = (sign == '-' ? -1 : 1) * (hours * 60 + minutes);
  return t;
}

std::int64_t secondsSinceEpoch(const IsoInstant& t) {
  if (!t.zoned) return localSeconds(t.year, t.month, t.day, t.hour, t.minute, t.second);
  // The offset is subtracted: 12:00+02:00 is 10:00 UTC.
  return daysFromCivil(t.year, t.month, t.day) * 86400 + t.hour * 3600 + t.minute * 60 + t.second -
         static_cast<std::int64_t>(t.offsetMinutes) * 60;
}

std::int64_t secondsSinceEpoch(const console::LocalTime& now) {
  return localSeconds(now.year, now.month, now.day, now.hour, now.minute, now.second);
}

std::uint16_t minutesUntil(const IsoInstant& instant, const console::LocalTime& now) {
  const std::int64_t left = secondsSinceEpoch(instant) - secondsSinceEpoch(now);
  if (left <= 0) return 0;
  const std::int64_t minutes = left / 60;
  // Minutes above 65535 are held at 65535 to fit the 16-bit result.
  return minutes > 0xFFFF ? 0xFFFF : static_cast<std::uint16_t>(minutes);
}

}  // namespace engine
