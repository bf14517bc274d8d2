#pragma once
// A clock for fuzz targets: time moves only when the door sleeps or waits,
// so a pause or a time-out costs nothing. The day stays 16 Dec 2026 from
// 10:00; an input never makes hours of waits. onWait, when set, runs at
// each wait, before time moves: a target's caller may type then, and end
// the run by throwing. A target puts it in each input's door context.
#include <cstdint>
#include <span>

#include "console/Clock.h"

class FuzzClock final : public console::Clock {
 public:
  FuzzClock() = default;
  FuzzClock(const FuzzClock&) = delete;
  FuzzClock& operator=(const FuzzClock&) = delete;

  console::LocalTime now() override {
    const std::int64_t seconds = 10 * 3600 + elapsedMs_ / 1000;
    console::LocalTime t;
    t.year = 2026;
    t.month = 12;
    t.day = 16;
    t.weekday = 3;
    t.hour = static_cast<int>(seconds / 3600 % 24);
    t.minute = static_cast<int>(seconds / 60 % 60);
    t.second = static_cast<int>(seconds % 60);
    t.hundredths = static_cast<int>(elapsedMs_ % 1000 / 10);
    return t;
  }
  std::int64_t monotonicMs() override { return elapsedMs_; }
  void sleepMs(int ms) override {
    if (ms > 0) elapsedMs_ += ms;
  }
  bool waitForAny(std::span<const Waitable>, int ms) override {
    ++waits;
    if (onWait && onWait(context)) return true;
    sleepMs(ms > minWaitMs ? ms : minWaitMs < 1 ? 1 : minWaitMs);
    return false;
  }

  // Returns true when something became ready (no time passes then).
  bool (*onWait)(void* context) = nullptr;
  void* context = nullptr;
  // A wait lasts at least this long, as on a busy system.
  int minWaitMs = 0;
  long waits = 0;
  void restart() { elapsedMs_ = 0, waits = 0; }

 private:
  std::int64_t elapsedMs_ = 0;
};
