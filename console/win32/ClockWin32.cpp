// The real clock on the Windows clocks; its waits go to the platform's wait.
#include <windows.h>

#include "console/Clock.h"
#include "console/WaitForAny.h"

namespace console {

namespace {

class Win32Clock final : public Clock {
 public:
  Win32Clock() { QueryPerformanceFrequency(&frequency_); }

  LocalTime now() override {
    SYSTEMTIME st{};
    GetLocalTime(&st);
    LocalTime t;
    t.year = st.wYear;
    t.month = st.wMonth;
    t.day = st.wDay;
    t.weekday = st.wDayOfWeek;
    t.hour = st.wHour;
    t.minute = st.wMinute;
    t.second = st.wSecond;
    t.hundredths = st.wMilliseconds / 10;
    return t;
  }

  // The performance counter rather than GetTickCount64, whose steps of about
  // 16 ms are coarse for the door's short pauses.
  std::int64_t monotonicMs() override {
    LARGE_INTEGER count{};
    QueryPerformanceCounter(&count);
    const std::int64_t f = frequency_.QuadPart;
    return count.QuadPart / f * 1000 + count.QuadPart % f * 1000 / f;
  }

  void sleepMs(int ms) override { platformWaitForAny({}, ms); }

  bool waitForAny(std::span<const Waitable> items, int ms) override { return platformWaitForAny(items, ms); }

 private:
  LARGE_INTEGER frequency_{};
};

}  // namespace

Clock& systemClock() {
  // Static: the platform's clock keeps nothing of a session.
  static Win32Clock clock;
  return clock;
}

}  // namespace console
