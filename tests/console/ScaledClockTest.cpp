// The fast clock the end-to-end tests run doors on: door time runs speed
// times as fast as its base clock, and its waits are the base's, shortened.
#include "console/ScaledClock.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "support/FakeClock.h"

namespace {

// A base clock that notes the waits handed to it and says its item is ready.
class WaitNotingClock final : public console::Clock {
 public:
  console::LocalTime now() override { return fake.now(); }
  std::int64_t monotonicMs() override { return fake.monotonicMs(); }
  void sleepMs(int ms) override { sleeps.push_back(ms); }
  bool waitForAny(std::span<const Waitable> items, int ms) override {
    waits.push_back(ms);
    waitedOn.assign(items.begin(), items.end());
    return true;
  }

  FakeClock fake{2026, 2, 28, 23, 59, 50};
  std::vector<int> sleeps, waits;
  std::vector<Waitable> waitedOn;
};

TEST(ScaledClock, DoorTimeRunsSpeedTimesAsFastAcrossDaysAndMonths) {
  FakeClock base(2026, 2, 28, 23, 59, 50);  // a Saturday
  base.advanceMs(120);
  console::ScaledClock fast(base, 20);
  const std::int64_t started = fast.monotonicMs();
  base.advanceMs(1000);
  EXPECT_EQ(fast.monotonicMs() - started, 20'000);
  const console::LocalTime t = fast.now();  // 20 s after 23:59:50.12, a Sunday
  EXPECT_EQ((std::array{t.year, t.month, t.day, t.weekday, t.hour, t.minute, t.second, t.hundredths}),
            (std::array{2026, 3, 1, 0, 0, 0, 10, 12}));
}

TEST(ScaledClock, WaitsAreTheBasesShortenedAndNeverRoundedToNothing) {
  WaitNotingClock base;
  console::ScaledClock fast(base, 20);
  for (int ms : {2000, 1001, 20, 5, 0}) fast.sleepMs(ms);
  EXPECT_EQ(base.sleeps, (std::vector<int>{100, 51, 1, 1, 0}));

  // The items go through as they are: a key or a hang-up still ends the
  // wait at once, whatever the speed.
  const Waitable items[] = {Waitable{7}, Waitable{9}};
  EXPECT_TRUE(fast.waitForAny(items, 1000));
  EXPECT_EQ(base.waits, std::vector<int>{50});
  EXPECT_EQ(base.waitedOn, (std::vector<Waitable>{Waitable{7}, Waitable{9}}));
}

}  // namespace
