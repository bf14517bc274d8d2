#pragma once
// A clock for tests: time moves only when the door sleeps or waits, so
// minutes of door time pass in microseconds. Whoever owns the door's context
// puts it in there.
#include <cstdint>
#include <functional>
#include <map>

#include "console/Clock.h"

class FakeClock final : public console::Clock {
 public:
  // Starts at the given local date and time.
  FakeClock(int year = 2026, int month = 12, int day = 16, int hour = 10, int minute = 0, int second = 0);

  console::LocalTime now() override;
  std::int64_t monotonicMs() override { return elapsedMs_; }
  void sleepMs(int ms) override;
  bool waitForAny(std::span<const Waitable> items, int ms) override;

  void advanceMs(std::int64_t ms);
  // Runs fn once the door's time reaches elapsed ms (measured from creation).
  void at(std::int64_t elapsedMs, std::function<void()> fn);
  std::int64_t elapsedMs() const { return elapsedMs_; }
  // Total time the door asked to sleep or wait.
  std::int64_t sleptMs() const { return sleptMs_; }

 private:
  std::int64_t baseEpochSeconds_;
  std::int64_t elapsedMs_ = 0;
  std::int64_t sleptMs_ = 0;
  std::multimap<std::int64_t, std::function<void()>> events_;
};
