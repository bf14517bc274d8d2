#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

#include "base/posix/Descriptor.h"
#include "LinkTestSupport.h"
#include "comm/EventFlag.h"
#include "comm/LockSection.h"
#include "comm/WorkerThread.h"
#include "comm/WakePipe.h"

namespace {

TEST(EventFlag, ManualResetAndBoundedWaits) {
  EventFlag event;
  ASSERT_TRUE(event.Create(false));
  const std::int64_t start = nowMs();
  EXPECT_FALSE(event.WaitFor(30));
  EXPECT_GE(nowMs() - start, 25);

  std::thread signaller([&] { event.Signal(); });
  EXPECT_TRUE(event.WaitFor(2000));
  signaller.join();
  EXPECT_TRUE(event.WaitFor(0));  // stays signalled until reset
  event.Reset();
  EXPECT_FALSE(event.WaitFor(0));
  event.Dispose();  // signals, so a waiter would wake
  EXPECT_TRUE(event.IsSignalled());
}

TEST(WakePipe, ReadableExactlyWhileSignalled) {
  WakePipe wake;
  ASSERT_TRUE(wake.Create());
  EXPECT_FALSE(readable(descriptorOf(wake.waitable()), 0));
  wake.Signal();
  wake.Signal();
  EXPECT_TRUE(readable(descriptorOf(wake.waitable()), 0));
  EXPECT_TRUE(wake.WaitFor(0));
  wake.Reset();
  EXPECT_FALSE(readable(descriptorOf(wake.waitable()), 0));
  EXPECT_FALSE(wake.WaitFor(10));
}

TEST(WorkerThread, AThreadThatDoesNotEndIsLetGoAndKeepsWhatItHolds) {
  auto release = std::make_shared<EventFlag>();
  release->Create(false);
  auto finished = std::make_shared<std::atomic<bool>>(false);
  {
    WorkerThread thread;
    ASSERT_TRUE(thread.Create([release, finished] {
      release->WaitFor(5000);
      *finished = true;
    }));
    EXPECT_FALSE(thread.WaitEnded(50));
    thread.Finish();  // lets it go
    EXPECT_FALSE(thread.Exists());
  }
  release->Signal();
  EXPECT_TRUE(eventually([&] { return finished->load(); }));

  WorkerThread quick;
  ASSERT_TRUE(quick.Create([] {}));
  EXPECT_TRUE(quick.WaitEnded(1000));
  quick.Finish();
  EXPECT_FALSE(quick.Exists());
}

}  // namespace
