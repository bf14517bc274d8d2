/*
 * Tests platformWaitForAny with pipe read ends: one readable pipe among several ends the wait long
 * before its timeout, an invalid Waitable in the list is passed over, and with nothing ready, only
 * invalid items or an empty list it returns false once the timeout has passed.
 */
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <vector>

#include <gtest/gtest.h>

#include "base/posix/Descriptor.h"
#include "console/WaitForAny.h"

namespace {

class PipePair {
 public:
  PipePair() { EXPECT_EQ(pipe2(ends_, O_CLOEXEC), 0); }
  ~PipePair() {
    close(ends_[0]);
    close(ends_[1]);
  }
  Waitable readable() const { return waitableOf(ends_[0]); }
  // One byte written makes the read end ready.
  void put() const { ASSERT_EQ(write(ends_[1], "x", 1), 1); }

 private:
  int ends_[2] = {-1, -1};
};

std::int64_t msSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

// Any one ready item ends the wait, wherever it is in the list; invalid
// items are passed over rather than handed to the system.
TEST(WaitForAny, WakesForAnyReadyItemAndSkipsInvalidOnes) {
  // The ready pipe takes each of the three places in turn, always behind an invalid item.
  for (int ready = 0; ready < 3; ++ready) {
    PipePair pipes[3];
    pipes[ready].put();
    const Waitable items[] = {Waitable{}, pipes[0].readable(), pipes[1].readable(), pipes[2].readable()};
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(console::platformWaitForAny(items, 5000)) << "ready item " << ready;
    EXPECT_LT(msSince(start), 1000);
  }
}

TEST(WaitForAny, TimesOutWhenNothingIsReadyAndSleepsWhenThereIsNothingToWaitOn) {
  PipePair idle;
  const Waitable one[] = {idle.readable()};
  const Waitable none[] = {Waitable{}, Waitable{}};
  for (std::span<const Waitable> items : {std::span<const Waitable>(one), std::span<const Waitable>(none),
                                          std::span<const Waitable>()}) {
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(console::platformWaitForAny(items, 60));
    // The bound is 50 for a 60 ms wait, allowing a wake that comes slightly early.
    EXPECT_GE(msSince(start), 50);
  }
}
