/*
 * Door time runs speed times as fast as base, counted from construction: calendar and monotonic
 * readings are both their start values plus real elapsed milliseconds times speed. Each wait hands
 * base the door's span divided by speed. DOORS_CLOCK_SPEED picks the speed.
 */
#include "console/ScaledClock.h"

#include <charconv>
#include <cstdlib>
#include <cstring>

#include "console/CalendarTime.h"

namespace console {

ScaledClock::ScaledClock(Clock& base, int speed)
    : base_(base), speed_(speed < 1 ? 1 : speed), startMonotonicMs_(base.monotonicMs()) {
  const LocalTime start = base.now();
  // Start instant in calendar milliseconds; each hundredth counts ten.
  startCalendarMs_ = calendarSeconds(start) * 1000 + start.hundredths * 10;
}

std::int64_t ScaledClock::doorMsSinceStart() { return (base_.monotonicMs() - startMonotonicMs_) * speed_; }

LocalTime ScaledClock::now() {
  const std::int64_t ms = startCalendarMs_ + doorMsSinceStart();
  // Split back into seconds and hundredths: 12345 ms is second 12, hundredth 34.
  return calendarTimeAt(ms / 1000, static_cast<int>(ms % 1000 / 10));
}

std::int64_t ScaledClock::monotonicMs() { return startMonotonicMs_ + doorMsSinceStart(); }

// Rounded up, so that a wait that is not nothing stays a wait.
int ScaledClock::realMs(int doorMs) const { return doorMs <= 0 ? doorMs : (doorMs - 1) / speed_ + 1; }

// At speed 10 a 25 ms door sleep is (25-1)/10+1 = 3 real ms; zero and negative spans pass
// unchanged.
void ScaledClock::sleepMs(int ms) { base_.sleepMs(realMs(ms)); }

bool ScaledClock::waitForAny(std::span<const Waitable> items, int ms) { return base_.waitForAny(items, realMs(ms)); }

int clockSpeedFromEnvironment() {
  const char* text = std::getenv("DOORS_CLOCK_SPEED");
  if (text == nullptr) return 1;
  const char* end = text + std::strlen(text);
  int speed = 0;
  const auto [stop, error] = std::from_chars(text, end, speed);
  // Only the whole text as a decimal number from 2 to 100 is taken; trailing characters, overflow,
  // 0 or 1 mean real time.
  if (error != std::errc{} || stop != end || speed < 2 || speed > kFastestClockSpeed) return 1;
  return speed;
}

std::unique_ptr<Clock> clockFromEnvironment(Clock& base) {
  const int speed = clockSpeedFromEnvironment();
  if (speed == 1) return nullptr;
  return std::make_unique<ScaledClock>(base, speed);
}

}  // namespace console
