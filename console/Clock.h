#pragma once
// The one clock service: every clock reading and every wait of the door goes
// through it, so tests can run minutes of door time in milliseconds.
#include <cstdint>
#include <span>

#include "base/Waitable.h"

namespace console {

struct LocalTime {
  int year = 0, month = 0, day = 0, weekday = 0;  // weekday 0 = Sunday
  int hour = 0, minute = 0, second = 0, hundredths = 0;
};

class Clock {
 public:
  virtual ~Clock() = default;
  virtual LocalTime now() = 0;
  // Milliseconds on a clock that never goes back.
  virtual std::int64_t monotonicMs() = 0;
  virtual void sleepMs(int ms) = 0;
  // The one wait of the door: until one of items is ready or ms have
  // passed, without using the processor. True when an item is ready. The
  // real clock hands it to the platform (console/WaitForAny.h).
  virtual bool waitForAny(std::span<const Waitable> items, int ms) = 0;
};

// The platform's real clock.
Clock& systemClock();

}  // namespace console
