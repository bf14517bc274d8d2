// The real clock on POSIX time; its waits go to the platform's wait.
#include <time.h>

#include "console/CalendarTime.h"
#include "console/Clock.h"
#include "console/WaitForAny.h"

namespace console {

namespace {

class PosixClock final : public Clock {
 public:
  LocalTime now() override {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    tm t{};
    localtime_r(&ts.tv_sec, &t);
    return localTimeFrom(t, static_cast<int>(ts.tv_nsec / 10000000));
  }

  std::int64_t monotonicMs() override {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<std::int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
  }

  void sleepMs(int ms) override { platformWaitForAny({}, ms); }

  bool waitForAny(std::span<const Waitable> items, int ms) override { return platformWaitForAny(items, ms); }
};

}  // namespace

Clock& systemClock() {
  // Static: the platform's clock keeps nothing of a session.
  static PosixClock clock;
  return clock;
}

}  // namespace console
