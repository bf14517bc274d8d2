// The real clock on POSIX time; its waits go to the platform's wait.
#include <time.h>

#include "console/Clock.h"
#include "console/WaitForAny.h"

namespace {

class PosixClock final : public Clock {
 public:
  LocalTime now() override {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    tm t{};
    localtime_r(&ts.tv_sec, &t);
    LocalTime lt;
    lt.year = t.tm_year + 1900;
    lt.month = t.tm_mon + 1;
    lt.day = t.tm_mday;
    lt.weekday = t.tm_wday;
    lt.hour = t.tm_hour;
    lt.minute = t.tm_min;
    lt.second = t.tm_sec;
    lt.hundredths = static_cast<int>(ts.tv_nsec / 10000000);
    return lt;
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
  static PosixClock clock;
  return clock;
}
