/*
 * Simulates time as milliseconds elapsed since a calendar start fixed at construction: sleepMs and
 * waitForAny advance it, and callbacks queued by at run in time order as advanceMs passes their
 * moment.
 */
#include "FakeClock.h"

#include "console/CalendarTime.h"

FakeClock::FakeClock(int year, int month, int day, int hour, int minute, int second) {
  console::LocalTime start;
  start.year = year;
  start.month = month;
  start.day = day;
  start.hour = hour;
  start.minute = minute;
  start.second = second;
  baseEpochSeconds_ = console::calendarSeconds(start);
}

// The fake time is the same calendar on every platform, with no time zone.
console::LocalTime FakeClock::now() {
  // For example, 2345 ms elapsed reads as the base plus 2 seconds and 34 hundredths.
  return console::calendarTimeAt(baseEpochSeconds_ + elapsedMs_ / 1000, static_cast<int>(elapsedMs_ % 1000 / 10));
}

void FakeClock::sleepMs(int ms) {
  if (ms > 0) {
    sleptMs_ += ms;
    advanceMs(ms);
  }
}

bool FakeClock::waitForAny(std::span<const Waitable>, int ms) {
  // Even a zero or negative wait moves time on by 1 ms.
  sleepMs(ms < 1 ? 1 : ms);
  return false;
}

void FakeClock::advanceMs(std::int64_t ms) {
  std::int64_t target = elapsedMs_ + ms;
  while (!events_.empty() && events_.begin()->first <= target) {
    // Each callback is taken out before it runs, so it may queue more; one already past due runs
    // without moving time back.
    auto node = events_.extract(events_.begin());
    if (node.key() > elapsedMs_) elapsedMs_ = node.key();
    node.mapped()();
  }
  elapsedMs_ = target;
}

void FakeClock::at(std::int64_t elapsedMs, std::function<void()> fn) {
  events_.emplace(elapsedMs, std::move(fn));
}
