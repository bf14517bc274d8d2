/*
 * Checks console::platformWaitForAny on Windows, using manual-reset events and default Waitable
 * items. Each test calls the wait with a timeout in milliseconds and checks both the result and
 * the time it took on the steady clock. A return well inside the timeout shows that a signal ended
 * the wait. A return no sooner than near the timeout shows that the wait slept.
 */
#include <windows.h>

#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "base/win32/Handle.h"
#include "console/WaitForAny.h"

namespace {

class Event {
 public:
  // The event is manual-reset and starts unsignalled, so once set it stays signalled for any later
  // wait.
  Event() : h_(CreateEventW(nullptr, TRUE, FALSE, nullptr)) { EXPECT_NE(h_, nullptr); }
  ~Event() { CloseHandle(h_); }
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;
  Waitable waitable() const { return waitableOf(h_); }
  void set() const { SetEvent(h_); }

 private:
  HANDLE h_;
};

// The elapsed time is cut to whole milliseconds, so 59.9 ms reads as 59.
std::int64_t msSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

// Any one signalled item ends the wait, wherever it is in the list; invalid
// items are passed over rather than handed to the system.
TEST(WaitForAny, WakesForAnySignalledItemAndSkipsInvalidOnes) {
  // Each pass signals a different event, always behind the default item at the front. Returning
  // under 1000 ms of a 5000 ms timeout shows that the signal ended the wait, not the timeout.
  for (int ready = 0; ready < 3; ++ready) {
    Event events[3];
    events[ready].set();
    const Waitable items[] = {Waitable{}, events[0].waitable(), events[1].waitable(), events[2].waitable()};
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(console::platformWaitForAny(items, 5000)) << "ready item " << ready;
    EXPECT_LT(msSince(start), 1000);
  }
}

TEST(WaitForAny, WakesAtOnceWhenSignalledDuringTheWait) {
  Event event;
  const Waitable items[] = {event.waitable()};
  // The event is set 50 ms into the wait. The thread holds it by reference, so it is joined before
  // the event goes out of scope.
  std::thread setter([&] {
    Sleep(50);
    event.set();
  });
  const auto start = std::chrono::steady_clock::now();
  EXPECT_TRUE(console::platformWaitForAny(items, 10000));
  EXPECT_LT(msSince(start), 5000);
  setter.join();
}

TEST(WaitForAny, TimesOutWhenNothingIsReadyAndSleepsWhenThereIsNothingToWaitOn) {
  Event idle;
  const Waitable one[] = {idle.waitable()};
  const Waitable none[] = {Waitable{}, Waitable{}};
  // One idle event, two default items and an empty span each must return false after at least 50
  // ms of the 60 asked, so having nothing to wait on still sleeps.
  for (std::span<const Waitable> items : {std::span<const Waitable>(one), std::span<const Waitable>(none),
                                          std::span<const Waitable>()}) {
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(console::platformWaitForAny(items, 60));
    EXPECT_GE(msSince(start), 50);
  }
}

TEST(WaitForAny, ANegativeOrZeroWaitOnlyLooks) {
  Event idle, ready;
  ready.set();
  const Waitable idleItems[] = {idle.waitable()};
  const Waitable readyItems[] = {ready.waitable()};
  EXPECT_FALSE(console::platformWaitForAny(idleItems, 0));
  // A negative timeout must also return at once instead of blocking.
  EXPECT_FALSE(console::platformWaitForAny(idleItems, -1));
  EXPECT_TRUE(console::platformWaitForAny(readyItems, 0));
}
