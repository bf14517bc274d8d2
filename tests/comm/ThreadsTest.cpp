/*
 * Tests the threading pieces the links rely on: EventFlag as a manual-reset event with bounded
 * waits, WakePipe as a waitable that stays ready until reset, and WorkerThread's end check and
 * join. Each test drives one piece from the test thread, while a helper std::thread signals it
 * after a short delay so that a waiter is woken from another thread.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

#include "LinkTestCommon.h"
#include "TestLine.h"
#include "comm/EventFlag.h"
#include "comm/LockSection.h"
#include "comm/WorkerThread.h"
#include "comm/WakePipe.h"

namespace comm {

namespace {

TEST(EventFlag, ManualResetAndBoundedWaits) {
  EventFlag event;
  ASSERT_TRUE(event.create(false));
  const std::int64_t start = nowMs();
  EXPECT_FALSE(event.waitFor(30));
  // The lower bound sits 5 ms under the 30 asked for, which leaves slack for a coarse clock.
  EXPECT_GE(nowMs() - start, 25);

  std::thread signaller([&] { event.signal(); });
  EXPECT_TRUE(event.waitFor(2000));
  signaller.join();
  EXPECT_TRUE(event.waitFor(0));  // stays signalled until reset
  event.reset();
  EXPECT_FALSE(event.waitFor(0));
  event.dispose();  // signals, so a waiter would wake
  EXPECT_TRUE(event.isSignalled());
}

TEST(WakePipe, ReadyExactlyWhileSignalled) {
  WakePipe wake;
  ASSERT_TRUE(wake.create());
  EXPECT_FALSE(waitableReady(wake.waitable(), 0));
  wake.signal();
  wake.signal();
  EXPECT_TRUE(waitableReady(wake.waitable(), 0));
  EXPECT_TRUE(waitableReady(wake.waitable(), 0));  // a wait does not take it
  EXPECT_TRUE(wake.waitFor(0));
  wake.reset();
  EXPECT_FALSE(waitableReady(wake.waitable(), 0));
  EXPECT_FALSE(wake.waitFor(10));
  // A signal from another thread wakes a waiter at once.
  std::thread signaller([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    wake.signal();
  });
  const std::int64_t start = nowMs();
  EXPECT_TRUE(waitableReady(wake.waitable(), 5000));
  // Well under the 5000 ms allowed, so the wait ended on the signal about 30 ms in, not on the
  // timeout.
  EXPECT_LT(nowMs() - start, 1000);
  signaller.join();
}

TEST(WorkerThread, JoinWaitsForTheBodyToEnd) {
  auto release = std::make_shared<EventFlag>();
  release->create(false);
  std::atomic<bool> finished{false};
  WorkerThread thread;
  ASSERT_TRUE(thread.create([&] {
    release->waitFor(5000);
    finished = true;
  }));
  // The body is still blocked on release, so it cannot end within these 50 ms.
  EXPECT_FALSE(thread.waitEnded(50));
  std::thread releaser([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    release->signal();
  });
  thread.join();
  EXPECT_TRUE(finished.load());
  EXPECT_FALSE(thread.exists());
  releaser.join();

  WorkerThread quick;
  ASSERT_TRUE(quick.create([] {}));
  EXPECT_TRUE(quick.waitEnded(1000));
  quick.join();
  EXPECT_FALSE(quick.exists());
}

}  // namespace

}  // namespace comm
