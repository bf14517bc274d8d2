/*
 * Tests systemClock against the Windows calls around it: now() must match a GetLocalTime reading,
 * monotonicMs must never step back and must follow sleepMs, and waitForAny must see a signalled
 * event and time out on a reset one.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include "base/win32/Handle.h"
#include "console/Clock.h"

TEST(SystemClock, NowIsTheLocalCalendarTime) {
  SYSTEMTIME before{}, after{};
  GetLocalTime(&before);
  const console::LocalTime t = console::systemClock().now();
  GetLocalTime(&after);
  // A date boundary between the readings is too rare to guard against; the
  // fields must be those of one of the two readings.
  const bool likeBefore = t.year == before.wYear && t.month == before.wMonth && t.day == before.wDay &&
                          t.weekday == before.wDayOfWeek && t.hour == before.wHour;
  const bool likeAfter = t.year == after.wYear && t.month == after.wMonth && t.day == after.wDay &&
                         t.weekday == after.wDayOfWeek && t.hour == after.wHour;
  EXPECT_TRUE(likeBefore || likeAfter);
  // Minutes, seconds and hundredths can change between the readings, so they are only checked for
  // range; 60 seconds is allowed for a leap second.
  EXPECT_GE(t.minute, 0);
  EXPECT_LT(t.minute, 60);
  EXPECT_GE(t.second, 0);
  EXPECT_LT(t.second, 61);
  EXPECT_GE(t.hundredths, 0);
  EXPECT_LT(t.hundredths, 100);
}

TEST(SystemClock, MonotonicMillisecondsFollowTheSleeps) {
  console::Clock& clock = console::systemClock();
  const std::int64_t start = clock.monotonicMs();
  std::int64_t last = start;
  for (int i = 0; i < 1000; ++i) {
    const std::int64_t now = clock.monotonicMs();
    ASSERT_GE(now, last);
    last = now;
  }
  const std::int64_t beforeSleep = clock.monotonicMs();
  clock.sleepMs(80);
  const std::int64_t slept = clock.monotonicMs() - beforeSleep;
  // 80 ms asked and at least 70 measured; the upper bound catches a sleep that hangs.
  EXPECT_GE(slept, 70);
  EXPECT_LT(slept, 5000);
}

TEST(SystemClock, WaitsGoToThePlatformWait) {
  // A manual-reset event created signalled stays ready through the wait until ResetEvent.
  HANDLE event = CreateEventW(nullptr, TRUE, TRUE, nullptr);
  const Waitable ready[] = {waitableOf(event)};
  EXPECT_TRUE(console::systemClock().waitForAny(ready, 5000));
  ResetEvent(event);
  const std::int64_t start = console::systemClock().monotonicMs();
  EXPECT_FALSE(console::systemClock().waitForAny(ready, 60));
  EXPECT_GE(console::systemClock().monotonicMs() - start, 50);
  CloseHandle(event);
}
