#pragma once
// A clock that runs the door's time faster than real time, so that a scripted
// visit of minutes of door time takes seconds. Its waits are the platform's
// own, shortened, so a key or a hang-up still wakes the door at once. Only the
// door's environment turns it on (DOORS_CLOCK_SPEED, set by the test
// harness); nothing a caller sends reaches it.
#include <cstdint>
#include <memory>

#include "console/Clock.h"

namespace console {

class ScaledClock final : public Clock {
 public:
  // Door time starts at base's time now and runs speed times as fast.
  ScaledClock(Clock& base, int speed);

  LocalTime now() override;
  std::int64_t monotonicMs() override;
  void sleepMs(int ms) override;
  bool waitForAny(std::span<const Waitable> items, int ms) override;

 private:
  std::int64_t doorMsSinceStart();
  int realMs(int doorMs) const;

  Clock& base_;
  int speed_;
  std::int64_t startMonotonicMs_;
  std::int64_t startCalendarMs_;
};

// The fastest speed the environment may ask for: beyond it a door's shortest
// waits would all round to the same millisecond.
constexpr int kFastestClockSpeed = 100;

// The speed DOORS_CLOCK_SPEED asks for, 2 to kFastestClockSpeed; 1 (real
// time) when it is unset or anything else.
int clockSpeedFromEnvironment();
// The clock the environment asks for over base; empty for real time.
std::unique_ptr<Clock> clockFromEnvironment(Clock& base);

}  // namespace console
