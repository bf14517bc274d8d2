#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "LinkTestCommon.h"
#include "TestLine.h"
#include "comm/LinkPump.h"
#include "comm/LinkState.h"

namespace {

// The slots a test link does not need.
class TestLinkBase : public CommLink {
 public:
  void AttachHandle(std::int32_t) override {}
  bool OpenWithLine(std::uint8_t, std::int32_t, std::uint8_t, char, std::uint8_t) override { return false; }
  bool OpenPort(std::uint8_t) override { return false; }
  void ReadModemStatus(std::uint8_t&, std::uint8_t&) override {}
  void SetLineParams(std::int32_t, char, std::uint8_t, std::uint8_t) override {}
  std::int32_t LineSpeed() override { return 0; }
  void QueueStatus(std::int32_t&, std::int32_t&, std::int32_t&, std::int32_t&) override {}
  void SetDtrLine(bool) override {}
  std::int32_t NativeHandle() override { return -1; }
  void Shut() override {}
  void Suspend(bool) override {}
  void Resume(bool) override {}

  bool Start(int lineFd, int sendStallMs = 120000) {
    auto state = std::make_shared<LinkState>();
    state->in = state->out = lineEndFor(lineFd);
    state->sendStallMs = sendStallMs;
    return startWorkers(std::move(state), entryA_, nullptr);
  }
  bool Stop() { return stopWorkers(); }
};

// The shared queue behaviour on a plain line with one worker.
class PumpLink final : public TestLinkBase {
 public:
  ~PumpLink() override { stopWorkers(); }
  void WorkerBody(LinkState& state) override { runLinkPump(state, true, true); }
};

// A worker that ignores the stop until the test lets it go, as one caught in
// a system call would; afterwards it still uses the shared state.
class StuckLink final : public TestLinkBase {
 public:
  StuckLink(std::shared_ptr<EventFlag> release, std::shared_ptr<std::atomic<bool>> touched)
      : release_(std::move(release)), touched_(std::move(touched)) {}
  ~StuckLink() override { stopWorkers(); }

  void WorkerBody(LinkState& state) override {
    // Like every worker, it holds what it needs before the link can go; the
    // state stays alive for it.
    auto release = release_;
    auto touched = touched_;
    running = true;
    release->waitFor(10000);
    std::lock_guard<LockSection> hold(state.inputLock);
    state.input.put("late", 4);
    state.inputReady.signal();
    *touched = true;
  }

  std::atomic<bool> running{false};

 private:
  std::shared_ptr<EventFlag> release_;
  std::shared_ptr<std::atomic<bool>> touched_;
};

TEST(WorkerStop, AWorkerThatDoesNotEndIsLetGoAfterASecondAndItsStateOutlivesTheLink) {
  TestLine pair;
  auto release = std::make_shared<EventFlag>();
  release->create(false);
  auto touched = std::make_shared<std::atomic<bool>>(false);
  {
    StuckLink link(release, touched);
    wire(link);
    ASSERT_TRUE(link.Start(pair.door()));
    EXPECT_FALSE(link.Start(pair.door()));  // already running
    ASSERT_TRUE(eventually([&] { return link.running.load(); }));
    const std::int64_t start = nowMs();
    EXPECT_FALSE(link.Stop());  // had to let the worker go
    const std::int64_t took = nowMs() - start;
    EXPECT_GE(took, 950);
    EXPECT_LT(took, 3000);
    EXPECT_FALSE(link.inputWaitable().valid());
  }  // the link is freed while its worker still runs
  release->signal();
  EXPECT_TRUE(eventually([&] { return touched->load(); }));
  std::this_thread::sleep_for(std::chrono::milliseconds(20));  // let it finish with the state
}

class QueuedLinkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(pair.ok());
    wire(link);
    ASSERT_TRUE(link.Start(pair.door()));
  }
  TestLine pair;
  PumpLink link;
};

TEST_F(QueuedLinkTest, ReceiveBytesWaitsForTheWholeCountWhileConnected) {
  std::thread caller([&] {
    pair.send("ab");
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    pair.send("c");
  });
  char got[3] = {};
  std::int32_t received = 0;
  link.ReceiveBytes(got, 3, received);
  caller.join();
  EXPECT_EQ(received, 3);
  EXPECT_EQ(std::string(got, 3), "abc");
}

TEST_F(QueuedLinkTest, ReceiveBytesReturnsWhatIsThereOnceTheLineIsGone) {
  pair.send("x");
  pair.hangUp();
  char got[4] = {};
  std::int32_t received = -1;
  link.ReceiveBytes(got, 4, received);
  EXPECT_EQ(received, 1);
  EXPECT_EQ(got[0], 'x');
}

TEST_F(QueuedLinkTest, DrainOutputWaitsUntilEverythingIsOnTheLine) {
  const std::string text(100000, 'd');
  std::string got;
  std::thread caller([&] { got = pair.take(text.size()); });
  link.SendText(text);
  link.DrainOutput(nullptr);
  EXPECT_EQ(link.CanSend(32768), true);  // nothing left queued
  caller.join();
  EXPECT_EQ(got.size(), text.size());
}

TEST_F(QueuedLinkTest, DiscardsEmptyTheQueues) {
  pair.send("typed ahead");
  EXPECT_TRUE(eventually([&] { return link.InputWaiting(); }));
  EXPECT_TRUE(eventually([&] { return waitableReady(link.inputWaitable(), 0); }));
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  link.DiscardInput();
  EXPECT_FALSE(link.InputWaiting());
  EXPECT_FALSE(waitableReady(link.inputWaitable(), 0));
  link.DiscardOutput();
  EXPECT_TRUE(link.CanSend(32768));
}

TEST(QueuedLinkStall, ACallerThatTakesNoOutputAtAllIsTreatedAsGone) {
  TestLine pair;
  pair.shrinkBuffers();
  PumpLink link;
  wire(link);
  ASSERT_TRUE(link.Start(pair.door(), 300));
  const std::string text(200000, 's');
  std::int32_t written = 0;
  const std::int64_t start = nowMs();
  link.SendBytes(text.data(), static_cast<std::int32_t>(text.size()), written);  // nobody reads
  const std::int64_t took = nowMs() - start;
  EXPECT_GE(took, 250);
  EXPECT_LT(took, 5000);
  EXPECT_LT(written, static_cast<std::int32_t>(text.size()));
  EXPECT_FALSE(link.IsConnected());
}

}  // namespace
