#include "FakeClock.h"

#include <chrono>
#include <ctime>

#include "console/CalendarTime.h"

FakeClock::FakeClock(int year, int month, int day, int hour, int minute, int second) {
  using namespace std::chrono;
  sys_days date = std::chrono::year{year} / month / day;
  baseEpochSeconds_ = duration_cast<seconds>(date.time_since_epoch()).count() + hour * 3600 + minute * 60 + second;
}

LocalTime FakeClock::now() {
  // Calendar arithmetic of our own: the fake time is UTC on every platform.
  using namespace std::chrono;
  sys_seconds at{seconds{baseEpochSeconds_ + elapsedMs_ / 1000}};
  sys_days date = floor<days>(at);
  year_month_day ymd{date};
  hh_mm_ss hms{at - date};
  std::tm t{};
  t.tm_year = static_cast<int>(ymd.year()) - 1900;
  t.tm_mon = static_cast<int>(static_cast<unsigned>(ymd.month())) - 1;
  t.tm_mday = static_cast<int>(static_cast<unsigned>(ymd.day()));
  t.tm_wday = static_cast<int>(weekday{date}.c_encoding());
  t.tm_yday = static_cast<int>((date - sys_days{ymd.year() / January / 1}).count());
  t.tm_hour = static_cast<int>(hms.hours().count());
  t.tm_min = static_cast<int>(hms.minutes().count());
  t.tm_sec = static_cast<int>(hms.seconds().count());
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
