/*
 * Holds the clock the engine reads through, the system clock when none is set, and splits its
 * readings into the out-parameter form callers take.
 */
#include "console/Clock.h"

namespace {
Clock* current = nullptr;  // none: the system clock
}  // namespace

Clock& engineClock() { return current ? *current : systemClock(); }
// The pointer is only stored, so the clock must outlive its use; nullptr returns to the system
// clock.
void setEngineClock(Clock* clock) { current = clock; }

void clockTime(int& hour, int& minute, int& second, int& hundredths) {
  // Each call reads now() afresh, so a time and a date read by two calls may fall on either side
  // of midnight.
  LocalTime t = engineClock().now();
  hour = t.hour;
  minute = t.minute;
  second = t.second;
  hundredths = t.hundredths;
}

void clockDate(int& year, int& month, int& day, int& weekday) {
  LocalTime t = engineClock().now();
  year = t.year;
  month = t.month;
  day = t.day;
  weekday = t.weekday;
}

void clockSleepMs(int ms) { engineClock().sleepMs(ms); }
