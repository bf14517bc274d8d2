#include "FakeClock.h"

#include <ctime>

#include "console/CalendarTime.h"

FakeClock::FakeClock(int year, int month, int day, int hour, int minute, int second) {
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_min = minute;
  t.tm_sec = second;
  baseEpochSeconds_ = static_cast<std::int64_t>(timegm(&t));
  setEngineClock(this);
}

FakeClock::~FakeClock() { setEngineClock(nullptr); }

LocalTime FakeClock::now() {
  std::time_t secs = static_cast<std::time_t>(baseEpochSeconds_ + elapsedMs_ / 1000);
  std::tm t{};
  gmtime_r(&secs, &t);
  return localTimeFrom(t, static_cast<int>(elapsedMs_ % 1000 / 10));
}

void FakeClock::sleepMs(int ms) {
  if (ms > 0) {
    sleptMs_ += ms;
    advanceMs(ms);
  }
}

bool FakeClock::waitForAny(std::span<const Waitable>, int ms) {
  sleepMs(ms < 1 ? 1 : ms);
  return false;
}

void FakeClock::advanceMs(std::int64_t ms) {
  std::int64_t target = elapsedMs_ + ms;
  while (!events_.empty() && events_.begin()->first <= target) {
    auto node = events_.extract(events_.begin());
    if (node.key() > elapsedMs_) elapsedMs_ = node.key();
    node.mapped()();
  }
  elapsedMs_ = target;
}

void FakeClock::at(std::int64_t elapsedMs, std::function<void()> fn) {
  events_.emplace(elapsedMs, std::move(fn));
}
