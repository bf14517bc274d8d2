// The real clock: POSIX time, nanosleep and poll.
#include <poll.h>
#include <time.h>

#include <cerrno>
#include <vector>

#include "console/Clock.h"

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

  void sleepMs(int ms) override {
    if (ms <= 0) return;
    timespec req{ms / 1000, static_cast<long>(ms % 1000) * 1000000L};
    while (nanosleep(&req, &req) == -1 && errno == EINTR) {
    }
  }

  bool waitReadable(std::span<const int> fds, int ms) override {
    std::vector<pollfd> pfds;
    for (int fd : fds)
      if (fd >= 0) pfds.push_back({fd, POLLIN, 0});
    if (pfds.empty()) {
      sleepMs(ms);
      return false;
    }
    int rc = poll(pfds.data(), pfds.size(), ms < 0 ? 0 : ms);
    return rc > 0;
  }
};

PosixClock realClock;
Clock* current = &realClock;

}  // namespace

Clock& engineClock() { return *current; }
void setEngineClock(Clock* clock) { current = clock ? clock : &realClock; }

void GetTime(int& hour, int& minute, int& second, int& hundredths) {
  LocalTime t = current->now();
  hour = t.hour;
  minute = t.minute;
  second = t.second;
  hundredths = t.hundredths;
}

void GetDate(int& year, int& month, int& day, int& weekday) {
  LocalTime t = current->now();
  year = t.year;
  month = t.month;
  day = t.day;
  weekday = t.weekday;
}

void Delay(int ms) { current->sleepMs(ms); }
